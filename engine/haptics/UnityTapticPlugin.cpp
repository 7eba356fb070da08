/*
 * Keeps the enabled flag and the impact record in one state object that StaticState can reset.
 */
#include "engine/haptics/UnityTapticPlugin.h"

#include "engine/lang/StaticState.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct KitState {
    bool enabled = true;
    std::vector<UnityTapticPlugin::Impact> impacts;
};

// Created on first use, so the order of static initialisation doesn't matter, and never deleted,
// so it stays usable during shutdown.
KitState& TheKitState() {
    static auto* state = new KitState();
    return *state;
}

// The first callback restores the defaults; the second tells whether they hold.
[[maybe_unused]] const bool tapticKitRegistered = StaticState::Register(
    "UnityTapticPlugin", [] { TheKitState() = KitState(); },
    [] { return TheKitState().enabled && TheKitState().impacts.empty(); });

} // namespace

bool UnityTapticPlugin::IsEnabled() { return TheKitState().enabled; }

void UnityTapticPlugin::SetEnabled(bool enabled) { TheKitState().enabled = enabled; }

void UnityTapticPlugin::TriggerImpact(int32_t style) {
    if (!TheKitState().enabled) return;
    TheKitState().impacts.push_back(Impact{style, Time::frameCount()});
}

const std::vector<UnityTapticPlugin::Impact>& UnityTapticPlugin::Impacts() { return TheKitState().impacts; }

} // namespace engine
