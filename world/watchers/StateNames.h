#pragma once
// Reading the process-wide state-change event: who changed and between which states.

#include <string>
#include <vector>

#include "actors/root/ActorRoot.h"
#include "engine/lang/Box.h"
#include "framework/events/ValueEventArgs.h"

namespace skarvel::StateNames {

/// The changed actor, or null when the sender is none.
inline engine::Ref<ActorRoot> Sender(const engine::Box& sender) {
    return sender.Is<ActorRoot>() ? sender.As<engine::Ref<ActorRoot>>() : engine::Ref<ActorRoot>();
}

/// Whether the boxed name is one of the names; a missing name never is.
inline bool Lists(const std::vector<std::string>& names, const engine::Box& name) {
    if (!name.Is<std::string>()) return false;
    const std::string& text = name.As<std::string>();
    for (const auto& entry : names)
        if (entry == text) return true;
    return false;
}

/// The player's actor, when the player object exists and has one.
engine::Ref<ActorRoot> PlayerActor();

} // namespace skarvel::StateNames
