#include "engine/haptics/UnityTapticPlugin.h"

#include "engine/lang/StaticState.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct KitState {
    bool enabled = true;
    std::vector<UnityTapticPlugin::Impact> impacts;
};

KitState& State() {
    static auto* state = new KitState();
    return *state;
}

[[maybe_unused]] const bool resetRegistered = StaticState::Register(
    "UnityTapticPlugin", [] { State() = KitState(); },
    [] { return State().enabled && State().impacts.empty(); });

} // namespace

bool UnityTapticPlugin::IsEnabled() { return State().enabled; }

void UnityTapticPlugin::SetEnabled(bool enabled) { State().enabled = enabled; }

void UnityTapticPlugin::TriggerImpact(int32_t style) {
    if (!State().enabled) return;
    State().impacts.push_back(Impact{style, Time::frameCount()});
}

const std::vector<UnityTapticPlugin::Impact>& UnityTapticPlugin::Impacts() { return State().impacts; }

} // namespace engine
