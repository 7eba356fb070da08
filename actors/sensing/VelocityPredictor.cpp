/*
 * Estimates on each physics step how soon the actor and its target will meet horizontally, and
 * runs at most one command in answer. Evaluate first drops targets by layer and distance, then
 * derives both accelerations from the velocities stored at the previous look. It averages the
 * present and the predicted relative velocity, turns that into a time to contact and a future
 * height, and lets the height choose the command and its time threshold. LastCommandTime keeps
 * commands more than a tenth of a second apart.
 */
#include "actors/sensing/VelocityPredictor.h"

#include <cmath>
#include <limits>

#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/LayerFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Vector3;

namespace {

// Velocity plus the change since the last look, over the horizon, capped.
Vector3 Predicted(const Vector3& velocity, const Vector3& acceleration, float horizon, float cap) {
    // A speed of 10 with an acceleration of 20 along it over 0.5 s gives 20, which a cap of 16
    // cuts to 16.
    return Vector3::ClampMagnitude(velocity + acceleration * horizon, cap);
}

} // namespace

void VelocityPredictor::FixedUpdate() {
    if (!IsStarted() || !Awareness || !Awareness->Target()) return;
    Evaluate();
}

void VelocityPredictor::Evaluate() {
    const engine::Ref<engine::GameObject> target = Awareness->Target();
    if (!target || !Actor()) return;
    const auto targetBody = target->GetComponent<engine::Rigidbody>();
    // The layer number becomes a mask bit, layer 8 giving 256. A target without a rigidbody is
    // dropped too, as it has no velocity to predict from.
    if (!targetBody || (static_cast<uint32_t>(LayerFilter->GetSensingMask()) & (1u << target->layer())) == 0) return;
    const Vector3 offset = target->transform()->position() - Actor()->transform()->position();
    if (offset.sqrMagnitude() > MaxSqrDistance) return;

    const float step = engine::Time::fixedDeltaTime();
    const Vector3 targetVelocity = targetBody->velocity();
    // Going from 2 to 2.4 within a step of 0.02 s is an acceleration of 20.
    Vector3 targetAcceleration = (targetVelocity - LastTargetVelocity) / step;
    // Just landed: the stop of the fall says nothing of where it goes next.
    if (LastTargetVelocity.y < -10.0f && targetVelocity.y > -1.0f) targetAcceleration = Vector3(targetAcceleration.x, 0, 0);
    // Stored before the later returns, so a step that runs no command still feeds the next
    // acceleration.
    LastTargetVelocity = targetVelocity;
    const Vector3 predictedTarget = Predicted(targetVelocity, targetAcceleration, PredictionTime, MaxTargetSpeed);

    const auto ownBody = Actor()->GetComponent<engine::Rigidbody>();
    // An actor without a rigidbody counts as standing still.
    const Vector3 ownVelocity = ownBody ? ownBody->velocity() : Vector3::zero();
    const Vector3 ownAcceleration = (ownVelocity - LastOwnVelocity) / step;
    LastOwnVelocity = ownVelocity;
    const Vector3 predictedOwn = Predicted(ownVelocity, ownAcceleration, PredictionTime, MaxOwnSpeed);

    // Target minus own, so a negative x with the target on the positive side means closing in. A
    // relative speed of -4 now and -8 at the horizon averages to -6.
    const Vector3 average = ((targetVelocity - ownVelocity) + (predictedTarget - predictedOwn)) / 2.0f;
    const bool receding = (average.x > 0 && offset.x > 0) || (average.x < 0 && offset.x < 0);
    // A widening horizontal gap ends the look unless the motion is steeply opposed to the offset:
    // offset (1, 4) with average (1, -6) is over 150 degrees apart and goes on, so a target
    // dropping from above still counts.
    if (receding && Vector3::Angle(offset, average) <= 135.0f) return;
    const float height = (offset + average * PredictionTime).y;
    if (engine::Time::time() - LastCommandTime <= 0.1f) return;

    // A gap of 7 with contact at 1 and a closing speed of 15 takes 0.4 s. A gap already inside the
    // contact distance gives a negative time, which passes a positive threshold; no horizontal
    // speed gives infinity, which passes no finite one.
    const float contact = average.x == 0.0f ? std::numeric_limits<float>::infinity()
                                            : (std::fabs(offset.x) - ContactDistance) / std::fabs(average.x);
    const std::string* command = nullptr;
    // The order matters: heights above 5 are gone before the test for above 3, which therefore
    // means 3 to 5, and the last branch takes -3 to 3. A band whose time test fails does not fall
    // through to another.
    if (height > 5.0f) {
        if (contact < AboveTime) command = &AboveCommand;
    } else if (height <= -3.0f) {
        if (contact < BelowTime) command = &BelowCommand;
    } else if (height > 3.0f) {
        if (contact < RaisedTime) command = &RaisedCommand;
    } else if (contact < PredictionTime) {
        command = &LevelCommand;
    }
    if (!command) return;
    // Stamped even when the chosen command is empty, so an unset band starts the wait as well.
    LastCommandTime = engine::Time::time();
    if (!command->empty()) Actor()->RunCommand(*command, std::vector<engine::Box>{engine::Box(target)});
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::VelocityPredictor;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<VelocityPredictor>("skarvel.VelocityPredictor")
        .Base<skarvel::ActorBehaviour>()
        .Field("AboveCommand", &VelocityPredictor::AboveCommand)
        .Field("RaisedCommand", &VelocityPredictor::RaisedCommand)
        .Field("LevelCommand", &VelocityPredictor::LevelCommand)
        .Field("BelowCommand", &VelocityPredictor::BelowCommand)
        .Field("ContactDistance", &VelocityPredictor::ContactDistance)
        .Field("AboveTime", &VelocityPredictor::AboveTime)
        .Field("RaisedTime", &VelocityPredictor::RaisedTime)
        .Field("PredictionTime", &VelocityPredictor::PredictionTime)
        .Field("BelowTime", &VelocityPredictor::BelowTime)
        .Field("MaxTargetSpeed", &VelocityPredictor::MaxTargetSpeed)
        .Field("MaxOwnSpeed", &VelocityPredictor::MaxOwnSpeed)
        .Field("MaxSqrDistance", &VelocityPredictor::MaxSqrDistance)
        .Field("LastTargetVelocity", &VelocityPredictor::LastTargetVelocity)
        .Field("LastOwnVelocity", &VelocityPredictor::LastOwnVelocity)
        .Field("LastCommandTime", &VelocityPredictor::LastCommandTime)
        .Field("Awareness", &VelocityPredictor::Awareness, inject)
        .Field("LayerFilter", &VelocityPredictor::LayerFilter, inject);
}
