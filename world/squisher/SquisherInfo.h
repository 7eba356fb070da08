#pragma once
// What a squisher keeps about one body inside it.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace skarvel {

class ActorAction;
class ActorRoot;
class GroundContactModule;
class SquishProfile;

struct SquisherInfo {
    float EntryTime = 0.0f;
    float EntrySpeed = 0.0f;
    /// 0 until the first launch.
    float LaunchTime = 0.0f;
    std::shared_ptr<SquishProfile> Profile;
    /// From the prop towards the body, normalised.
    engine::Vector3 EntryDirection;
    float EntryDistance = 0.0f;
    engine::Ref<engine::Collider> Collider;
    /// The player's actor and ground module, whose override the prop set.
    engine::Ref<ActorRoot> Actor;
    std::weak_ptr<GroundContactModule> Ground;
    /// The player's handler the prop disabled.
    engine::Ref<ActorAction> SuspendedHandler;
};

} // namespace skarvel
