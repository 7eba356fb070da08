/*
 * Execute resolves a command once, storing its body, aim object, aim vector and randomly drawn
 * force and torque in a Working. Without a duration it applies them immediately and completes;
 * otherwise SteerRoutine takes its own copy and applies it every physics step until time runs out
 * or the ground or speed condition fails. Apply settles the aim for the step, and ApplyForce and
 * ApplyTorque convert the drawn vectors into the configured space. CanExecute must run first,
 * since it writes the target mode that later target lookups use.
 */
#include "actions/movement/SteerAction.h"

#include "actions/CommandWords.h"
#include "actions/movement/MovementCommon.h"
#include "actions/targets/TargetRequest.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/ground/GroundContactModule.h"
#include "core/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

namespace {

// Not passed on as an engine force mode: it is tested before each cast to ForceMode.
constexpr int32_t kSetVelocity = 3;

// One random factor scales the whole spread, so the axes vary together: base (10, 0, 0), spread
// (2, 4, 0) and factor 0.5 give (11, 2, 0). The optional signs are drawn separately for each axis.
Vector3 Draw(const Vector3& base, const Vector3& spread, bool randomSigns) {
    Vector3 v = base + spread * Movement::Signed();
    if (randomSigns) {
        v.x *= engine::Random::value() < 0.5f ? -1.0f : 1.0f;
        v.y *= engine::Random::value() < 0.5f ? -1.0f : 1.0f;
        v.z *= engine::Random::value() < 0.5f ? -1.0f : 1.0f;
    }
    return v;
}

Ref<engine::Rigidbody> BodyOf(const Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::Rigidbody>() : Ref<engine::Rigidbody>();
}

} // namespace

SteerAction::SteerAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

// Without a ground module there is nothing to test, so every mode passes.
bool SteerAction::GroundAllows() const {
    if (GroundMode == 0 || !Ground) return true;
    // The short window keeps a brief loss of contact counting as grounded; airborne mode needs the
    // whole window without contact.
    const bool recent = Ground->WasGroundedWithin(0.05f);
    return GroundMode == 1 ? recent : !recent;
}

// Measures the actor's own body, even when the command pushes another one. The limit itself is
// refused: velocity (6, 8, 0) gives 100, which is not below a limit of 10 squared. The default
// infinity stays infinite when squared, so finite speeds pass.
bool SteerAction::SpeedAllows() const {
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    const float speed = body ? body->velocity().sqrMagnitude() : 0.0f;
    return speed < MaxSpeed * MaxSpeed;
}

bool SteerAction::CanExecute(const std::shared_ptr<Request>& request) {
    auto& target = Movement::AsTargetRequest(request, "steer");
    target.set_TargetMode(TargetMode);
    // These spaces take their direction from the aim, so they need a target; body and world space
    // do without one.
    if (Space >= 2 && !target.HasTarget()) return false;
    return GroundAllows() && SpeedAllows();
}

// An empty result makes Execute cancel. Only a missing explicit target is logged; a missing
// current or secondary target is passed over quietly.
Ref<engine::Rigidbody> SteerAction::PushedBody(const TargetRequest& request) {
    switch (BodySource) {
    case 3: return Awareness ? BodyOf(Awareness->SecondaryTarget()) : Ref<engine::Rigidbody>();
    case 2: return Awareness ? BodyOf(Awareness->Target()) : Ref<engine::Rigidbody>();
    case 1:
        if (!request.ExplicitTarget())
            LOG_ERROR(engine::Box(Ref<SteerAction>(this)), CommandWords::SteerMissingTarget, Name());
        return BodyOf(request.ExplicitTarget());
    default: return Actor()->GetComponent<engine::Rigidbody>();
    }
}

void SteerAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const auto& target = Movement::AsTargetRequest(request, "steer");
    Working working;
    working.Body = PushedBody(target);
    if (!working.Body) {
        Cancel(request);
        return;
    }
    const bool own = working.Body->gameObject() == Actor()->gameObject();
    // For another body the aim runs from that body back to the actor. With the body at x 10 and
    // the actor at x 4, the aim is -6 in x, so a force towards the aim pulls the body in.
    working.AimObject = own ? target.GetTarget() : Actor()->gameObject();
    // Needs the body and aim object set just above. The stored vector is what a fixed aim keeps
    // using.
    working.Aim = GetAimVector(working, target);
    // Drawn once per command, so a timed push keeps the same strength through all its steps.
    working.Force = Draw(ForceBase, ForceSpread, ForceRandomSigns);
    working.Torque = Draw(TorqueBase, TorqueSpread, TorqueRandomSigns);
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::SteerSound});
    if (Duration > 0.0f) {
        StartActionRoutine(SteerRoutine(request, working));
        return;
    }
    Apply(working, target);
    Complete(request);
}

// Falls back to the request's own vector when either object is missing, for instance an aim object
// destroyed during a timed push.
Vector3 SteerAction::GetAimVector(const Working& working, const TargetRequest& request) const {
    if (working.AimObject && working.Body)
        return working.AimObject->transform()->position() - working.Body->transform()->position();
    return request.GetTargetVector();
}

void SteerAction::Apply(Working& working, const TargetRequest& request) {
    // Tested on every application, because the body can be destroyed or become kinematic while a
    // timed command runs.
    if (!working.Body || working.Body->isKinematic()) return;
    Vector3 aim = Vector3::zero();
    if (Space >= 2) aim = FixAim ? working.Aim : GetAimVector(working, request);
    // Tests the configured values, not the drawn ones. An action with torque only must leave the
    // velocity alone, or setting the velocity outright would stop the body.
    if (ForceBase != Vector3::zero() || ForceSpread != Vector3::zero()) ApplyForce(working, working.Force, aim);
    if (TorqueBase != Vector3::zero() || TorqueSpread != Vector3::zero()) ApplyTorque(working, working.Torque, aim);
}

void SteerAction::ApplyForce(Working& working, Vector3 force, const Vector3& aim) {
    const auto& body = working.Body;
    const auto transform = body->transform();
    if (Space == 0) {
        force = transform->TransformDirection(force);
    } else if (Space >= 2) {
        // A zero aim has no direction to turn or mirror by, so nothing is applied.
        if (aim == Vector3::zero()) return;
        // Spaces 3 and 4 flip a single axis and keep the size: force (5, 2, 0) with the aim to the
        // left becomes (-5, 2, 0) in space 3. Space 2 turns the force's z onto the aim, so (0, 0,
        // 5) towards +x becomes (5, 0, 0).
        if (Space == 4) force.y *= Mathf::Sign(aim.y);
        else if (Space == 3) force.x *= Mathf::Sign(aim.x);
        else force = engine::Quaternion::LookRotation(aim) * force;
    }
    // Setting the velocity ignores ForcePosition. Otherwise a point away from the centre of mass
    // also makes the body spin.
    if (Mode == kSetVelocity) body->set_velocity(force);
    else body->AddForceAtPosition(force, transform->TransformPoint(ForcePosition), static_cast<engine::ForceMode>(Mode));
}

void SteerAction::ApplyTorque(Working& working, Vector3 torque, const Vector3& aim) {
    const auto& body = working.Body;
    if (Space == 0) {
        // Angular velocity is set in world space and so needs converting, while AddRelativeTorque
        // takes the local vector as it is.
        if (Mode == kSetVelocity) body->set_angularVelocity(body->transform()->TransformDirection(torque));
        else body->AddRelativeTorque(torque, static_cast<engine::ForceMode>(Mode));
        return;
    }
    if (Space >= 2) {
        if (aim == Vector3::zero()) return;
        // Here the sign scales the whole vector and is inverted: torque (0, 0, 3) becomes (0, 0,
        // -3) for an aim with positive x and stays as it is for a negative one.
        if (Space == 4) torque = torque * -Mathf::Sign(aim.y);
        else if (Space == 3) torque = torque * -Mathf::Sign(aim.x);
        else torque = engine::Quaternion::LookRotation(aim) * torque;
    }
    if (Mode == kSetVelocity) body->set_angularVelocity(torque);
    else body->AddTorque(torque, static_cast<engine::ForceMode>(Mode));
}

engine::Routine SteerAction::SteerRoutine(std::shared_ptr<Request> request, Working working) {
    const float start = engine::Time::time();
    const auto& target = Movement::AsTargetRequest(request, "steer");
    // The first application skips the ground and speed tests, so a timed command pushes at least
    // once if its body can be moved.
    Apply(working, target);
    co_yield engine::WaitForFixedUpdate();
    // Ground and speed are tested again before each further step, so a push ends early once the
    // actor reaches MaxSpeed or its ground state no longer fits.
    while (request->IsRunning() && engine::Time::time() < start + Duration && GroundAllows() && SpeedAllows()) {
        Apply(working, target);
        co_yield engine::WaitForFixedUpdate();
    }
    Complete(request);
}

} // namespace skarvel

// Exposes the settings by name and marks the three module pointers for injection. Working is not
// registered, as it belongs to a single command.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<SteerAction>("skarvel.SteerAction")
        .Base<ActorAction>()
        .Field("ForceBase", &SteerAction::ForceBase)
        .Field("ForceSpread", &SteerAction::ForceSpread)
        .Field("ForceRandomSigns", &SteerAction::ForceRandomSigns)
        .Field("TorqueBase", &SteerAction::TorqueBase)
        .Field("TorqueSpread", &SteerAction::TorqueSpread)
        .Field("TorqueRandomSigns", &SteerAction::TorqueRandomSigns)
        .Field("ForcePosition", &SteerAction::ForcePosition)
        .Field("Mode", &SteerAction::Mode)
        .Field("Space", &SteerAction::Space)
        .Field("TargetMode", &SteerAction::TargetMode)
        .Field("BodySource", &SteerAction::BodySource)
        .Field("Duration", &SteerAction::Duration)
        .Field("FixAim", &SteerAction::FixAim)
        .Field("GroundMode", &SteerAction::GroundMode)
        .Field("MaxSpeed", &SteerAction::MaxSpeed)
        .Field("Awareness", &SteerAction::Awareness, inject)
        .Field("Ground", &SteerAction::Ground, inject)
        .Field("Sounds", &SteerAction::Sounds, inject);
}
