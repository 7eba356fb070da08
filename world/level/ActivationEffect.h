#pragma once
// The one effect of the level activators: switch objects on and off, tell a subtree,
// switch one more object on after a delay, then remove the activator if asked.

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

struct ActivationTargets {
    engine::Ref<engine::GameObject> ActivateNow;
    engine::Ref<engine::GameObject> ActivateLater;
    float Delay = 0.0f;
    engine::Ref<engine::GameObject> Deactivate;
    /// Gets the level event message, with all its children.
    engine::Ref<engine::GameObject> BroadcastTo;
};

/// Runs on owner; destroys owner (the component) at the end when destroyOwner.
engine::Routine RunActivationEffect(engine::Ref<engine::MonoBehaviour> owner, ActivationTargets targets,
                                    bool destroyOwner);

} // namespace skarvel
