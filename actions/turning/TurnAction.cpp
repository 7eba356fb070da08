/*
 * CanExecute settles the side, end yaw and duration and stores them in the request; Execute then
 * starts a yaw tween and an animation from those values, so it must follow a successful
 * CanExecute. The request completes when the tween stops, not when the animation does. TurningTo,
 * TurnLevel and Current describe the turn in progress and are cleared by FinishTurn.
 */
#include "actions/turning/TurnAction.h"

#include <algorithm>

#include "actions/CommandWords.h"
#include "actions/handlers/RequestKind.h"
#include "actions/turning/TurnRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "bodies/animation/AnimationController.h"
#include "bodies/ground/GroundContactModule.h"
#include "core/enums/EnumUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"
#include "tween/ease/Easing.h"
#include "tween/group/TweenGroup.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyNames.h"

namespace skarvel {
namespace {

constexpr engine::RigidbodyConstraints kFrozenRotation = engine::RigidbodyConstraints::FreezeRotation;
// Update in the fixed step; a newer tween of the same property kills this one as it starts.
constexpr int32_t kUpdateFlags = 0x14;
constexpr int32_t kConflictFlags = 0x25;
constexpr int32_t kStoppedByConflict = 0x10;
// In degrees; a smaller remaining angle is not worth a turn.
constexpr float kFacedAlready = 0.1f;

} // namespace

TurnAction::TurnAction() {
    if (Name().empty()) set_Name(CommandWords::Turn);
    RequestType = &engine::TypeInfo::Of<TurnRequest>();
}

// The clamp keeps the yaw off the exact side angles: 90 would become 91 and 270 would become 269.
float TurnAction::YawOf(FacingDirection facing) {
    const float yaw = ActorOrientation::FacingAngles()[static_cast<HorizontalFacing>(facing)].Degrees();
    return std::clamp(yaw, 91.0f, 269.0f);
}

bool TurnAction::CanExecute(const std::shared_ptr<Request>& request) {
    auto& turn = RequireKind<TurnRequest>(*this, request);
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    // The tween drives the yaw itself, so a body whose rotation physics may still change is
    // refused.
    if (!body || !EnumUtil::HasFlags(body->constraints(), kFrozenRotation)) return false;

    FacingDirection dir = turn.Facing;
    if (dir == FacingDirection::None) {
        if (turn.HasTarget()) {
            const engine::Vector3 toTarget = turn.GetTargetVector();
            // A target straight above or below, or at the same x, gives no side to choose.
            if (toTarget.x == 0.0f) return false;
            dir = ActorOrientation::HorizontalSide(toTarget);
        } else {
            // Nothing to turn towards: turn around.
            dir = ActorOrientation::OppositeFacings()[ActorOrientation::GetFacing(*Actor())];
        }
    }
    // With a turn of level 2 in progress, level 1 is refused, level 2 passes only for the other
    // side, and level 3 passes for either side.
    if (TurningTo != FacingDirection::None) {
        if (turn.Level < TurnLevel) return false;
        if (dir == TurningTo && turn.Level == TurnLevel) return false;
    }
    const float yaw = YawOf(dir);
    const float delta = std::abs(Angle::FromDegrees(yaw).DistanceTo(Actor()->transform()->eulerAngles().y).Degrees());
    if (delta <= kFacedAlready) return false;

    float speed = TurnSpeed;
    // A positive SpeedFactor also takes the place of AirFactor, so such a request can turn in the
    // air even while AirFactor is 0.
    if (turn.SpeedFactor > 0.0f) speed *= turn.SpeedFactor;
    else if (Ground && !Ground->IsGrounded()) speed *= AirFactor;
    // Refuses the turn and keeps the division below from having a zero divisor.
    if (speed == 0.0f) return false;

    // Written only after the last refusal, so a refused request keeps its own values. From 91 to
    // 269 at 300 degrees per second the duration is 178 / 300, about 0.59 seconds.
    turn.Facing = dir;
    turn.Duration = delta / speed;
    turn.TargetYaw = yaw;
    return true;
}

void TurnAction::Execute(const std::shared_ptr<Request>& request) {
    auto& turn = RequireKind<TurnRequest>(*this, request);
    Begin(request);
    // The earlier turn counts as completed. This has to come before Current is replaced, or that
    // request would lose its only link to FinishTurn.
    if (Current && Current->IsRunning()) Complete(Current);
    TurningTo = turn.Facing;
    TurnLevel = turn.Level;
    Current = std::static_pointer_cast<TurnRequest>(request);

    const engine::Ref<engine::Transform> transform = Actor()->transform();
    // Pitch and roll go into the end value unchanged, so the tween moves only the yaw.
    const engine::Vector3 from = transform->eulerAngles();
    auto tween = TweenFactory::To<engine::Transform, engine::Vector3>(transform, PropertyNames::EulerAngles, turn.Duration,
                                                                      engine::Vector3(from.x, turn.TargetYaw, from.z));
    tween->SetEase(Easing::GetEase(EaseType, EaseMode))
        .SetUpdateFlags(kUpdateFlags)
        .SetConflictFlags(kConflictFlags)
        .OnStopped(TweenEventHandler::Bind<&TurnAction::OnTweenStopped>(this));
    Tweens::Create(transform)->Add(tween);

    if (Animations) request->Playback = Animations->PlayWithMode(TurnAnimation, true);
}

// Execute stores the new request in Current before adding its tween, so finishing on a conflict
// stop would complete the new turn instead of the old one.
void TurnAction::OnTweenStopped(ITween&, const TweenEventArgs& args) {
    // A later turn took the yaw over; the turn in progress is that one.
    if (args.Value & kStoppedByConflict) return;
    FinishTurn();
}

void TurnAction::FinishTurn() {
    TurningTo = FacingDirection::None;
    TurnLevel = 0;
    if (Current && Current->IsRunning()) {
        // Current is cleared before Complete, so a turn started in response to the completion is
        // not wiped out afterwards.
        const auto finished = Current;
        Current = nullptr;
        Complete(finished);
    }
}

// TurningTo and TurnLevel are left set here, so CanExecute goes on weighing new turns against the
// yaw still in motion.
void TurnAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    // The yaw tween runs on: a cancelled turn still ends facing its side.
    if (Animations) Animations->Stop(request->Playback);
}

void TurnAction::OnDisable() {
    ActorAction::OnDisable();
    if (!IsInitialized() || !Actor()) return;
    Tweens::Kill(engine::Box(Actor()->transform()), std::string(PropertyNames::EulerAngles));
    // Clears the turn however the kill was reported. If OnTweenStopped has already finished it,
    // Current is null and nothing completes twice.
    FinishTurn();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TurnAction;
    using skarvel::InjectAttribute;
    engine::Registration::Class<TurnAction>("skarvel.TurnAction")
        .Base<skarvel::ActorAction>()
        .Field("TurnSpeed", &TurnAction::TurnSpeed)
        .Field("AirFactor", &TurnAction::AirFactor)
        .Field("EaseType", &TurnAction::EaseType)
        .Field("EaseMode", &TurnAction::EaseMode)
        .Field("TurnAnimation", &TurnAction::TurnAnimation)
        .Field("TurningTo", &TurnAction::TurningTo)
        .Field("TurnLevel", &TurnAction::TurnLevel)
        .Field("Orientation", &TurnAction::Orientation, {.attributes = InjectAttribute::Mark()})
        .Field("Ground", &TurnAction::Ground, {.attributes = InjectAttribute::Mark()})
        .Field("Animations", &TurnAction::Animations, {.attributes = InjectAttribute::Mark()});
}
