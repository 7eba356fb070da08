#pragma once
// Casts one ray in the actor's facing space at a fixed interval and raises a hit or
// a miss event that recoil and command listeners react to.

#include <cstdint>
#include <memory>
#include <string>

#include "actions/probes/ActorColliders.h"
#include "actors/components/ActorComponent.h"
#include "actors/events/RayEventArgs.h"
#include "actors/orientation/ActorOrientation.h"
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class TimedProbe : public ActorEventBehaviour {
public:
    /// Put into every event so listeners can tell probes apart.
    std::string ProbeTag;
    /// Ray origin and direction for an actor facing right at scale 1.
    engine::Vector2 Offset;
    engine::Vector2 Direction;
    float Length = 0.0f;
    engine::LayerMask Mask = engine::Physics::AllLayers;
    std::shared_ptr<EventChannel<RaycastHitEventArgs>> HitEvent;
    std::shared_ptr<EventChannel<RayEventArgs>> MissEvent;
    float LastProbeTime = 0.0f;
    float Interval = 0.2f;

    std::shared_ptr<ActorOrientation> Orientation;

    void Initialize() override;
    void FixedUpdate() override;

private:
    ActorColliders own_;
    std::shared_ptr<RaycastHitEventArgs> hitArgs_;
    std::shared_ptr<RayEventArgs> missArgs_;
};

} // namespace skarvel
