#pragma once
// Pushes the actor's body towards its target with an arrive behaviour: one physics
// push per command, braking inside the slow radius, nothing along z.

#include <cstdint>
#include <memory>

#include "actions/base/ActorAction.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace skarvel {

class SeekForceAction : public ActorAction {
public:
    SeekForceAction();

    float AccelerationForce = 5.0f;
    float FarForce = 10.0f;
    float BrakeForce = 5.0f;
    /// Above 0 the push is a velocity change scaled by this; else an acceleration.
    float VelocityStep = 0.0f;
    float MaxSpeed = 20.0f;
    float MinApproachSpeed = 5.0f;
    float SlowRadius = 5.0f;
    float VerticalScale = 0.5f;
    /// TargetMode bits; 2 is the object or vector given with the command.
    int32_t TargetMode = 2;
    float FarDistance = 40.0f;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;

    /// The push along one axis for a distance and the velocity along it.
    float AxisForce(engine::ForceMode mode, float distance, float velocity, float scale) const;
    /// The push of one step towards the offset, for a body moving at velocity.
    engine::Vector3 SeekForce(const engine::Vector3& offset, const engine::Vector3& velocity) const;
};

} // namespace skarvel
