/*
 * Plans a jump in CanExecute and carries it out in Execute, with the request holding the plan in
 * between. The check writes Direction and Speed as its last step, so the same request object must
 * pass it first; one that never did still has speed 0 and would only stop the actor. Execute sets
 * the velocity once and completes the request at takeoff, without following the flight.
 */
#include "actions/movement/BallisticJumpAction.h"

#include <cmath>
#include <limits>

#include "actions/CommandWords.h"
#include "actions/movement/BallisticJumpRequest.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/ground/GroundContactModule.h"
#include "core/log/Log.h"
#include "core/math/MathUtil.h"
#include "engine/lang/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/physics/PhysicsObject.h"

namespace skarvel {

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

namespace {

/// 18 degrees above the straight line to the landing point.
constexpr float kArcLift = 0.31415927f;

// A null request throws as well, since the cast of a null pointer gives null.
BallisticJumpRequest& AsJumpRequest(const std::shared_ptr<Request>& request) {
    auto* jump = dynamic_cast<BallisticJumpRequest*>(request.get());
    if (!jump) throw engine::InvalidCastError("The ballistic jump takes ballistic jump requests.");
    return *jump;
}

} // namespace

BallisticJumpAction::BallisticJumpAction() {
    set_Name(CommandWords::Jump);
    RequestType = &engine::TypeInfo::Of<BallisticJumpRequest>();
}

void BallisticJumpAction::Initialize() {
    ActorAction::Initialize();
    // The channel is looked up once; without an event bus it stays null and Execute skips the
    // event.
    if (Events) Launched = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kLaunched));
}

bool BallisticJumpAction::CanExecute(const std::shared_ptr<Request>& request) {
    auto& jump = AsJumpRequest(request);
    if (!Ground || !Ground->IsGrounded()) return false;
    const auto target = jump.GetTarget();
    if (!target) return false;
    if (!Ground->TimeSinceLaunchAtLeast(true, LaunchInterval)) return false;
    // A rigidbody alone passes here, but the landing needs a collider on the target or its
    // children, so such a target is refused further down.
    if (!target->GetComponent<engine::Rigidbody>() && !target->GetComponent<engine::Collider>()) return false;

    const Vector3 actorPosition = Actor()->transform()->position();
    const Vector3 offset = target->transform()->position() - actorPosition;
    const float side = Mathf::Sign(offset.x);
    Ref<engine::Collider> chosen;
    float chosenEdge = 0.0f;
    for (const auto& collider : target->GetComponentsInChildren<engine::Collider>()) {
        const auto bounds = collider->bounds();
        const float edge = side > 0.0f ? bounds.min().x : bounds.max().x;
        // Picks the collider whose near edge is horizontally closest to the actor. For an actor at
        // 0 and colliders spanning 4 to 6 and 3 to 9, the edges are 4 and 3, so the second wins.
        // On a tie the first one found stays.
        if (!chosen || std::fabs(edge - actorPosition.x) < std::fabs(chosenEdge - actorPosition.x)) {
            chosen = collider;
            chosenEdge = edge;
        }
    }
    if (!chosen) return false;

    const auto bounds = chosen->bounds();
    // The probe starts just above the box so that the ray enters the collider from outside. Its
    // true surface can lie below the top of its bounds, as on a slope.
    const Vector3 probeStart(chosenEdge + side * EdgeInset, bounds.max().y + 0.1f, 0.0f);
    const float probeLength = bounds.size().y;
    engine::RaycastHit hit;
    // Used when the ray misses: with a top at 5 and a height of 2, the probe runs from 5.1 to 3.1
    // and the landing is taken there.
    Vector3 landing = probeStart + Vector3::down() * probeLength;
    if (chosen->Raycast(engine::Ray(probeStart, Vector3::down()), hit, probeLength)) landing = hit.point();
    else LOG_WARN(engine::Box(Ref<BallisticJumpAction>(this)), CommandWords::JumpNoLanding, Name());
    landing.y += LandingLift;

    const Vector3 v = landing - actorPosition;
    if (std::fabs(v.x) > MaxDistance) {
        LOG_INFO(engine::Box(Ref<BallisticJumpAction>(this)), CommandWords::JumpTooFar, Name(), std::fabs(v.x), MaxDistance);
        return false;
    }
    // Only height above the actor is limited; a target below it has a negative v.y and passes.
    if (v.y > MaxHeight) {
        LOG_INFO(engine::Box(Ref<BallisticJumpAction>(this)), CommandWords::JumpTooHigh, Name(), v.y, MaxHeight);
        return false;
    }
    // The lift keeps the launch above the straight line, so gravity can bend the path down onto
    // the landing. A level target gives 18 degrees; an offset of (4, 3) gives about 36.9 + 18 =
    // 54.9.
    const float angle = std::atan2(v.y, std::fabs(v.x)) + kArcLift;
    const auto physics = Actor()->GetComponent<PhysicsObject>();
    // World gravity points down, so subtracting its y adds to the pull: -10 with an extra 5 gives
    // 15.
    const float gravity = (physics ? physics->ExtraGravity : 0.0f) - engine::Physics::gravity().y;
    // The factor is applied after solving, so values other than 1 depart from the exact arc, and
    // the range below tests the scaled speed.
    const float speed = MathUtil::LaunchSpeed(v, angle, gravity) * SpeedFactor;
    // Written as a negated test so that a NaN speed is refused too, as every comparison with NaN
    // is false.
    if (!(speed >= SpeedRange->Min && speed <= SpeedRange->Max)) {
        LOG_INFO(engine::Box(Ref<BallisticJumpAction>(this)), CommandWords::JumpSpeedOutOfRange, Name(), speed,
                 SpeedRange->Min, SpeedRange->Max);
        return false;
    }
    // The angle was solved without a side, so the sign of the offset is put back into x here.
    jump.Direction = Vector3(std::cos(angle) * Mathf::Sign(v.x), std::sin(angle), 0.0f);
    jump.Speed = speed;
    return true;
}

void BallisticJumpAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const auto& jump = AsJumpRequest(request);
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    if (!body) throw engine::InvalidOperationError("The ballistic jump needs a rigidbody on its actor.");
    // Replaces the current velocity instead of adding to it, so earlier motion does not bend the
    // planned arc.
    body->set_velocity(jump.Direction * jump.Speed);
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::LeapSound});
    // Completed before the event is raised, so listeners run after the request has been finished.
    Complete(request);
    if (Launched)
        Launched->Invoke(engine::Box(Ref<BallisticJumpAction>(this)), std::shared_ptr<engine::EventArgs>());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<BallisticJumpRequest>("skarvel.BallisticJumpRequest")
        .Base<TargetRequest>()
        .Field("Direction", &BallisticJumpRequest::Direction)
        .Field("Speed", &BallisticJumpRequest::Speed)
        .Constructor<>()
        .Constructor<engine::Ref<engine::GameObject>>()
        .Constructor<engine::Vector3>()
        .Constructor<engine::Ref<engine::GameObject>, engine::Vector3>();
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<BallisticJumpAction>("skarvel.BallisticJumpAction")
        .Base<ActorAction>()
        .Field("SpeedRange", &BallisticJumpAction::SpeedRange)
        .Field("MaxHeight", &BallisticJumpAction::MaxHeight)
        .Field("MaxDistance", &BallisticJumpAction::MaxDistance)
        .Field("LandingLift", &BallisticJumpAction::LandingLift)
        .Field("EdgeInset", &BallisticJumpAction::EdgeInset)
        .Field("SpeedFactor", &BallisticJumpAction::SpeedFactor)
        .Field("LaunchInterval", &BallisticJumpAction::LaunchInterval)
        .Field("Ground", &BallisticJumpAction::Ground, inject)
        .Field("Sounds", &BallisticJumpAction::Sounds, inject);
}
