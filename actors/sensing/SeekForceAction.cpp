/*
 * Pushes the actor's rigidbody toward a target, working out the x and y forces separately and
 * leaving z at zero. CanExecute fixes the target mode and checks that there is a target; Execute
 * then turns offset and velocity into one force through SeekForce and AxisForce. A positive
 * VelocityStep selects velocity changes instead of accelerations, and the choice in Execute must
 * agree with the one in SeekForce.
 */
#include "actors/sensing/SeekForceAction.h"

#include <algorithm>
#include <cmath>

#include "actions/targets/TargetRequest.h"
#include "actors/root/ActorRoot.h"
#include "engine/lang/Exceptions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

using engine::ForceMode;
using engine::Vector3;

namespace {
// Zero counts as positive.
float SignOf(float x) { return x < 0.0f ? -1.0f : 1.0f; }
} // namespace

SeekForceAction::SeekForceAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

bool SeekForceAction::CanExecute(const std::shared_ptr<Request>& request) {
    auto target = std::dynamic_pointer_cast<TargetRequest>(request);
    if (!target) throw engine::InvalidCastError("SeekForceAction executes target requests.");
    // Set before HasTarget is asked, so the answer is for this action's mode.
    target->set_TargetMode(TargetMode);
    return target->HasTarget();
}

void SeekForceAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const auto body = Actor() ? Actor()->GetComponent<engine::Rigidbody>() : engine::Ref<engine::Rigidbody>();
    if (body) {
        const auto target = std::static_pointer_cast<TargetRequest>(request);
        const Vector3 force = SeekForce(target->GetTargetVector(), body->velocity());
        // Forces shorter than about 0.00001 are not applied. The request completes with or without
        // a push.
        if (force.sqrMagnitude() >= 1e-10f)
            body->AddForce(force, VelocityStep > 0.0f ? ForceMode::VelocityChange : ForceMode::Acceleration);
    }
    Complete(request);
}

Vector3 SeekForceAction::SeekForce(const Vector3& offset, const Vector3& velocity) const {
    const ForceMode mode = VelocityStep > 0.0f ? ForceMode::VelocityChange : ForceMode::Acceleration;
    return Vector3(AxisForce(mode, offset.x, velocity.x, 1.0f), AxisForce(mode, offset.y, velocity.y, VerticalScale),
                   0.0f);
}

float SeekForceAction::AxisForce(ForceMode mode, float distance, float velocity, float scale) const {
    const float d = std::fabs(distance);
    const float s = std::fabs(velocity);
    // Within half a unit an axis gets neither push nor brake.
    if (d < 0.5f) return 0.0f;
    if (d >= SlowRadius) {
        // Beyond FarDistance the speed limit is not consulted; between SlowRadius and there, it
        // stops the push.
        if (d > FarDistance) return SignOf(distance) * FarForce * scale;
        if (s > MaxSpeed * scale) return 0.0f;
        return SignOf(distance) * AccelerationForce * scale;
    }
    // The wanted speed falls with distance: SlowRadius 4, MaxSpeed 8, scale 1 and d 2 give 4,
    // unless MinApproachSpeed is higher.
    const float desired = std::max(d / SlowRadius * MaxSpeed * scale, MinApproachSpeed);
    const bool velocityChange = mode == ForceMode::VelocityChange;
    if (s > desired) {
        // The time to cover the distance at half the current speed; the brake limit is not scaled.
        const float t = d / (s * 0.5f);
        // Continuing that example as an acceleration, speed 6 gives t = 2 / 3 and a brake of 9,
        // capped by BrakeForce and directed against the velocity.
        const float brake = velocityChange ? s * VelocityStep / t : s / t;
        return -SignOf(velocity) * std::min(brake, BrakeForce);
    }
    // At speed 3 the missing 1 becomes 1 / 0.2 = 5 as an acceleration, or stays 1 as a velocity
    // change, before the cap.
    const float push = velocityChange ? desired - s : (desired - s) / 0.2f;
    return SignOf(distance) * std::min(push, AccelerationForce * scale);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::SeekForceAction;
    engine::Registration::Class<SeekForceAction>("skarvel.SeekForceAction")
        .Base<skarvel::ActorAction>()
        .Field("AccelerationForce", &SeekForceAction::AccelerationForce)
        .Field("FarForce", &SeekForceAction::FarForce)
        .Field("BrakeForce", &SeekForceAction::BrakeForce)
        .Field("VelocityStep", &SeekForceAction::VelocityStep)
        .Field("MaxSpeed", &SeekForceAction::MaxSpeed)
        .Field("MinApproachSpeed", &SeekForceAction::MinApproachSpeed)
        .Field("SlowRadius", &SeekForceAction::SlowRadius)
        .Field("VerticalScale", &SeekForceAction::VerticalScale)
        .Field("TargetMode", &SeekForceAction::TargetMode)
        .Field("FarDistance", &SeekForceAction::FarDistance);
}
