/*
 * Performs one movement step per request and completes it at once. Execute turns the actor, works
 * out the speed limit and force, and lets PushAlong apply the horizontal push; a downward push may
 * follow. The moved and skipped flags then decide between the after-effects of a push and braking.
 * Between executions, FixedUpdate counts physics steps to detect a pause in the input, and the
 * launch event records the time that delays the downward push.
 */
#include "actions/movement/PropelAction.h"

#include <algorithm>
#include <cmath>

#include "actions/CommandWords.h"
#include "actions/movement/MovementCommon.h"
#include "actions/targets/TargetRequest.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/materials/PhysicMaterialModule.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraRig.h"
#include "framework/events/GameEvents.h"
#include "framework/events/PositionEventArgs.h"
#include "framework/tags/ObjectTags.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel {

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

namespace {
// Mathf::Sign gives 1 for zero, which would turn an absent input into a push to the right.
float SignOrZero(float f) { return f == 0.0f ? 0.0f : Mathf::Sign(f); }
} // namespace

PropelAction::PropelAction() {
    set_Name(CommandWords::Dash);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
}

void PropelAction::Initialize() {
    ActorAction::Initialize();
    // A factor of 0 counts as unset; a value that is already there is kept.
    if (Modifiers && Modifiers->FactorA() == 0.0f) Modifiers->SetFactorA(BaseSpeed);
}

void PropelAction::SetListening(bool on) {
    ActorAction::SetListening(on);
    if (!Events) return;
    // The same call adds or removes the handler, depending on the flag.
    Events->Listen<engine::EventArgs>(
        ActorEvents::Name(ActorEvents::kLaunched),
        engine::EventHandler<engine::EventArgs>::Bind<&PropelAction::OnLaunched>(Ref<PropelAction>(this)), on);
}

void PropelAction::OnLaunched(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    LastLaunchTime = engine::Time::time();
}

void PropelAction::FixedUpdate() { ++StepCount; }

void PropelAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const auto actor = Actor();
    const auto& targetRequest = Movement::AsTargetRequest(request, "propel");
    const Vector3 v = targetRequest.HasTarget() ? targetRequest.GetTargetVector() : actor->transform()->forward();
    const auto body = actor->GetComponent<engine::Rigidbody>();
    const float now = engine::Time::time();

    // Two or more steps without an execution mean the input paused. If the body is also slow, with
    // a squared speed under 10 or about 3.2 units per second, this is a fresh start and the boost
    // window opens. A BoostWindow of 0 leaves Force in use from the start.
    if (StepCount >= 2 && body && body->velocity().sqrMagnitude() < 10.0f) BoostStartTime = now;
    StepCount = 0;
    Movement::Turn(*actor, v, 0);

    // A FactorA of 16 and a FactorB of 0.5 give a limit of 8. Without modifiers the limit is 0,
    // which also rules out the downward push below.
    const float limit = Modifiers ? Modifiers->FactorA() * Modifiers->FactorB() : 0.0f;
    const float force = now < BoostStartTime + BoostWindow ? BoostForce : Force;
    // An input of (0.3, -2) becomes (0.3, -1) when clamped and (1, -1) when only the signs count.
    const float b = ClampInput ? std::clamp(v.y, -1.0f, 1.0f) : SignOrZero(v.y);
    const float h = ClampInput ? std::clamp(v.x, -1.0f, 1.0f) : SignOrZero(v.x);

    Vector3 push(h, 0.0f, 0.0f);
    bool moved = false;
    bool skipped = false;
    if (body) {
        PushAlong(v, h, limit, force, push, moved, skipped);
        // Speeds up a fall that has already begun and is still slower than the limit. With a limit
        // of 16, a vertical velocity of -5 qualifies, but 0 and -20 do not. Full downward input at
        // the default values adds a force of 62.5.
        if (DownFactor > 0.0f && b < 0.0f && body->velocity().y > -limit && body->velocity().y < 0.0f &&
            v.y < -0.1f && LastLaunchTime + DownDelay < now) {
            body->AddForce(Vector3(0.0f, b, 0.0f) * (force * DownFactor));
            moved = true;
        }
    }
    if (moved) {
        // A skipped step sends no camera event, even if the downward push moved the body.
        if (PublishMove && !skipped && CameraRig::Find() && std::fabs(Orientation->GetVelocity().x) > 1.0f)
            GameEvents::Bus().Publish(GameEvents::kCameraLookAhead, engine::Box(actor),
                                      std::make_shared<PositionEventArgs>(actor->transform(), push.x, push.y));
        if (MaterialDuration > 0.0f && Materials) Materials->Push(Name(), 1, MaterialDuration);
    } else if (b == 0.0f && body) {
        body->AddForce(-body->velocity() * BrakeFactor, engine::ForceMode::VelocityChange);
    }
    Complete(request);
}

// Needs a rigidbody on the actor, which Execute checks before the call. Setting moved keeps the
// brake off and lets the material be pushed; setting skipped holds back the camera event.
void PropelAction::PushAlong(const Vector3& v, float h, float limit, float force, Vector3& push, bool& moved,
                             bool& skipped) {
    const Vector3 normal = Ground ? Vector3(Ground->GroundNormal.x, Ground->GroundNormal.y, 0.0f) : Vector3::up();
    // Unequal signs mean the push goes uphill, since the normal of a slope rising to the right
    // leans left. This case is tested before the steepness, so tagged ground can be climbed beyond
    // SlopeLimit.
    const bool tagged = Ground && !GroundTag.empty() && Ground->GroundObject &&
                        ObjectTags::HasTag(Ground->GroundObject, GroundTag) &&
                        Mathf::Sign(normal.x) != Mathf::Sign(h);
    if (tagged) {
        // Tilts the push to run along the surface: on a 30 degree slope rising to the right, (1,
        // 0) becomes about (0.87, 0.5).
        push = engine::Quaternion::FromToRotation(Vector3::up(), normal) * push;
    } else if (Ground && Ground->IsGrounded() && Vector3::Angle(normal, Vector3::up()) > SlopeLimit &&
               Mathf::Sign(v.x) != Mathf::Sign(normal.x)) {
        // Uphill on too steep a slope: no push, yet the step counts as moved.
        moved = skipped = true;
        return;
    }
    if (push.x != 0.0f) {
        Actor()->GetComponent<engine::Rigidbody>()->AddForce(Orientation->LimitBySpeed(push, limit) * force);
        moved = true;
    } else {
        // Without horizontal input moved stays false, which leaves the brake possible.
        skipped = true;
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<PropelAction>("skarvel.PropelAction")
        .Base<ActorAction>()
        .Field("Force", &PropelAction::Force)
        .Field("BoostForce", &PropelAction::BoostForce)
        .Field("BoostWindow", &PropelAction::BoostWindow)
        .Field("BaseSpeed", &PropelAction::BaseSpeed)
        .Field("DownFactor", &PropelAction::DownFactor)
        .Field("MaterialDuration", &PropelAction::MaterialDuration)
        .Field("BrakeFactor", &PropelAction::BrakeFactor)
        .Field("SlopeLimit", &PropelAction::SlopeLimit)
        .Field("PublishMove", &PropelAction::PublishMove)
        .Field("ClampInput", &PropelAction::ClampInput)
        .Field("GroundTag", &PropelAction::GroundTag)
        .Field("DownDelay", &PropelAction::DownDelay)
        .Field("LastLaunchTime", &PropelAction::LastLaunchTime)
        .Field("BoostStartTime", &PropelAction::BoostStartTime)
        .Field("StepCount", &PropelAction::StepCount)
        .Field("Orientation", &PropelAction::Orientation, inject)
        .Field("Materials", &PropelAction::Materials, inject)
        .Field("Modifiers", &PropelAction::Modifiers, inject)
        .Field("Ground", &PropelAction::Ground, inject);
}
