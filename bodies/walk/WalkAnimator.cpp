/*
 * Each grounded frame takes one relative x and feeds it first to the animations, then to the
 * footsteps. Event handlers only record what is carried, pushed and stood on; Update acts on those
 * records later. The remembered positions are all relative to the current reference, so a change
 * of reference has to go through SetReference. The playback handles double as state: a set idle or
 * push handle means that animation is on, and footsteps stay quiet while idle is set.
 */
#include "bodies/walk/WalkAnimator.h"

#include <cmath>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/BodyTexts.h"
#include "bodies/ConfigurationCheck.h"
#include "bodies/ground/GroundContactModule.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/physics/SurfaceTypes.h"
#include "input/devices/InputDevices.h"
#include "input/library/InputLibrary.h"

namespace skarvel {

using engine::Ref;

namespace {

// No object counts as x 0, so without a reference the relative x equals the world x.
float XOf(const Ref<engine::GameObject>& object) { return object ? object->transform()->position().x : 0.0f; }

} // namespace

WalkAnimator::WalkAnimator()
    : IdleAnimation(AnimationChoiceList::Single(17, BodyTexts::IdleClip)),
      WalkAnimation(AnimationChoiceList::Single(1, BodyTexts::WalkClip)),
      CarryAnimationA(AnimationChoiceList::Single(18, BodyTexts::CarryClipA)),
      CarryAnimationB(AnimationChoiceList::Single(19, BodyTexts::CarryClipB)),
      RayTag(BodyTexts::PushRayTag),
      playArguments_(std::make_shared<AnimationPlayArguments>()),
      playArgumentsBox_(playArguments_),
      footstepSuffixes_(3) {
    // The last suffix is fixed; Footstep fills slot 0 with the band and slot 1 with the surface
    // before each sound.
    footstepSuffixes_[2] = BodyTexts::FootstepSuffix;
    // All four entries are added here so that UpdateWalk can overwrite them through Get. The box
    // is built from playArguments_, which must therefore stay declared before it.
    playArguments_->Add(BodyTexts::PlaySpeedThresholds, engine::Box());
    playArguments_->Add(BodyTexts::PlayStepScale, engine::Box(0.0f));
    playArguments_->Add(BodyTexts::PlayDistance, engine::Box(0.0f));
    playArguments_->Add(BodyTexts::PlayForwards, engine::Box(true));
}

void WalkAnimator::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    const Ref<WalkAnimator> self(this);
    using Attach = engine::EventHandler<AttachmentEventArgs>;
    using Surface = engine::EventHandler<SurfaceContactArgs>;
    Events->Listen<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectAttached),
                                        Attach::Bind<&WalkAnimator::OnAttached>(self), on);
    Events->Listen<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectReleased),
                                        Attach::Bind<&WalkAnimator::OnReleased>(self), on);
    Events->Listen<RaycastHitEventArgs>(ActorEvents::Name(ActorEvents::kProbeHit),
                                        engine::EventHandler<RaycastHitEventArgs>::Bind<&WalkAnimator::OnRayHit>(self),
                                        on);
    Events->Listen<RayEventArgs>(ActorEvents::Name(ActorEvents::kProbeMissed),
                                 engine::EventHandler<RayEventArgs>::Bind<&WalkAnimator::OnRayMissed>(self), on);
    Events->Listen<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundContactBegan),
                                       Surface::Bind<&WalkAnimator::OnGrounded>(self), on);
    Events->Listen<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundChanged),
                                       Surface::Bind<&WalkAnimator::OnGroundChanged>(self), on);
}

void WalkAnimator::OnEnable() {
    ActorBehaviour::OnEnable();
    // The walk cycle starts afresh: its old states may have been dropped meanwhile.
    if (!walk) return;
    // The handle itself survives and goes back into PlayWithMode on the next walking frame.
    walk->Choice.reset();
    walk->Current.reset();
    walk->Previous.reset();
}

bool WalkAnimator::Configured() {
    // The first answer is kept for good, so a module supplied after that check is not noticed.
    if (configurationChecked_) return configured_;
    configurationChecked_ = true;
    const char* missing = !Ground        ? "a GroundContactModule"
                          : !Orientation ? "an ActorOrientation"
                          : !Animations  ? "an AnimationController"
                          : !Sounds      ? "an ActorSoundPlayer"
                                         : nullptr;
    configured_ = ReportMissing(*this, "WalkAnimator", missing);
    // The transform is cached only on success. RelativeX, PushWanted and UpdateWalk use it
    // unchecked and so depend on an earlier successful Configured().
    if (configured_) actorTransform_ = Actor()->transform();
    return configured_;
}

float WalkAnimator::RelativeX() const {
    const float x = actorTransform_->position().x;
    return reference ? x - XOf(reference) : x;
}

void WalkAnimator::SetReference(const Ref<engine::GameObject>& object) {
    // Shifting by the difference keeps every distance since a remembered position unchanged. With
    // the actor at 12, the old reference at 10 and lastX 1.5, the distance is 2 - 1.5 = 0.5. A new
    // reference at 4 gives a shift of 6, so lastX becomes 7.5 and 8 - 7.5 is still 0.5.
    const float shift = XOf(reference) - XOf(object);
    lastX += shift;
    lastStepX += shift;
    lastTurnX += shift;
    reference = object;
}

void WalkAnimator::OnAttached(const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) {
    if (!args) return;
    // Only the flag changes here; UpdateCarry starts or stops the overlay on the next grounded
    // frame.
    if (args->Slot() == kCarrySlotA) carryingA = true;
    if (args->Slot() == kCarrySlotB) carryingB = true;
}

void WalkAnimator::OnReleased(const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) {
    if (!args) return;
    if (args->Slot() == kCarrySlotA) carryingA = false;
    if (args->Slot() == kCarrySlotB) carryingB = false;
}

void WalkAnimator::OnRayHit(const engine::Box&, const std::shared_ptr<RaycastHitEventArgs>& args) {
    if (!args || args->Tag != RayTag) return;
    // A hit on something without a rigidbody leaves the earlier pushed body in place; a miss of
    // the same ray clears it.
    if (auto body = args->Hit().rigidbody()) pushedBody = body;
}

void WalkAnimator::OnRayMissed(const engine::Box&, const std::shared_ptr<RayEventArgs>& args) {
    if (args && args->Tag == RayTag) pushedBody = Ref<engine::Rigidbody>();
}

void WalkAnimator::OnGrounded(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>& args) {
    if (!Configured()) return;
    // The reference must change before RelativeX is read, so that the step and turn anchors are
    // measured from the new ground. Resetting them keeps the distance covered in the air from
    // counting as a step, and the new step time holds back footsteps for the next 0.2 s.
    SetReference(args ? args->Body() : Ref<engine::GameObject>());
    lastStepX = lastTurnX = RelativeX();
    lastStepTime = engine::Time::time();
}

void WalkAnimator::OnGroundChanged(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>& args) {
    // Unlike a landing, a change of ground keeps step progress and timing and only shifts the
    // positions.
    SetReference(args ? args->Body() : Ref<engine::GameObject>());
}

void WalkAnimator::StopHandle(std::shared_ptr<AnimationPlayback>& handle) {
    // Clearing the handle after the stop matters because UpdatePush reads a set handle as still
    // pushing.
    Animations->Stop(handle);
    handle.reset();
}

void WalkAnimator::Update() {
    if (!IsInitialized() || !Configured() || !Ground->IsGrounded()) return;
    // Measured once: the transform's world position is not free.
    const float x = RelativeX();
    // Animation goes first because it may start or end idle, which decides whether UpdateFootsteps
    // does anything this frame.
    UpdateAnimation(x);
    UpdateFootsteps(x);
}

void WalkAnimator::UpdateAnimation(float x) {
    // Without thresholds no animation runs at all, idle and push included, while footsteps still
    // work with band 0.
    if (SpeedThresholds.empty()) return;
    const float movement = x - lastX;
    const float dt = engine::Time::deltaTime();
    // A frame with no elapsed time counts as speed 0 instead of dividing by zero. Otherwise a
    // movement of 0.05 in 0.02 s gives 2.5 units per second.
    UpdateIdle(dt > 0.0f ? std::abs(movement) / dt : 0.0f, x);
    UpdatePush();
    // A negligible movement leaves lastX alone, so very slow drift adds up until it is large
    // enough to step the clip.
    if (!engine::Mathf::Approximately(movement, 0.0f)) UpdateWalk(movement, x);
    UpdateCarry(carryingA, carryAPlaying, CarryAnimationA, carryA);
    UpdateCarry(carryingB, carryBPlaying, CarryAnimationB, carryB);
    // This comes last so that both handles are already up to date when the push clip takes over
    // the walk clip's time.
    if (push && walk && IsLive(push->Current) && IsLive(walk->Current)) push->Current->set_time(walk->Current->time());
}

void WalkAnimator::UpdateIdle(float speed, float x) {
    const float now = engine::Time::time();
    if (speed >= IdleSpeed) {
        if (idle) {
            Animations->Stop(idle);
            // Moving the handle out leaves idle null, which marks the creature as no longer idle,
            // and keeps the object for StartIdle.
            spareIdle_ = std::move(idle);
        }
        idleTimer = 0.0f;
        return;
    }
    if (idle) return;
    // An idleTimer of 0 means no wait has begun. With IdleDelay 2 and the speed dropping at time
    // 10, the timer is set to 10 and idle starts on the first slow frame after 12. A delay of 0
    // starts it at once.
    if (!(IdleDelay == 0.0f || (idleTimer > 0.0f && now > idleTimer + IdleDelay))) {
        if (idleTimer == 0.0f) idleTimer = now;
        return;
    }
    idleTimer = 0.0f;
    StartIdle();
    // The feet come together with one closing step, unless a step fell within the last half
    // second. It has to precede the resets below, because Footstep itself samples the direction.
    if (now - lastStepTime > 0.5f) Footstep(0, x);
    // A delta of 0 means no known direction, so setting off the other way after idling is not
    // taken for a turn.
    lastTurnDelta = 0.0f;
    lastTurnX = lastStepX = x;
    lastStepTime = now;
}

void WalkAnimator::StartIdle() {
    // The spare is empty before the first idle has ended; PlayWithMode then receives a null
    // handle.
    std::shared_ptr<AnimationPlayback> handle = std::move(spareIdle_);
    if (handle) {
        // As good as new: the copy of the list reuses the handle's storage.
        handle->List = IdleAnimation;
        handle->Choice.reset();
        handle->Current.reset();
        handle->Previous.reset();
    }
    idle = Animations->PlayWithMode(IdleAnimation, true, {}, std::move(handle));
}

bool WalkAnimator::PushWanted() const {
    if (const auto input = InputLibrary::Instance()) {
        const std::string& axis = InputDevices::MoveAxisName();
        // Holding the move axis towards the body counts as pushing even while the body does not
        // move. The caller must have checked pushedBody.
        const float side = engine::Mathf::Sign(pushedBody->transform()->position().x - actorTransform_->position().x);
        if (input->GetButton(axis) && engine::Mathf::Sign(input->GetAxis(axis)) == side) return true;
    }
    const float speed = pushedBody->velocity().magnitude();
    // Two limits keep the push from flickering. With the default range of 0.1 to 0.5, a body at
    // 0.3 keeps a running push going but does not start one.
    return push ? speed > PushSpeedRange->Min : speed > PushSpeedRange->Max;
}

void WalkAnimator::UpdatePush() {
    const bool wanted = pushedBody && PushWanted();
    if (wanted && !push) push = Animations->PlayWithMode(PushAnimation, true);
    else if (!wanted && push) StopHandle(push);
}

void WalkAnimator::UpdateWalk(float movement, float x) {
    // Facing the way it moves: the movement's facing yaw lies within 90 degrees of the actor's yaw.
    const auto facing = ActorOrientation::HorizontalForms()[ActorOrientation::HorizontalSide({movement, 0.0f, 0.0f})];
    const float yaw = actorTransform_->eulerAngles().y;
    // Exactly 90 degrees still counts as forwards. A movement facing of 90 against a yaw of 200
    // differs by 110, so the creature walks backwards.
    const bool forwards = ActorOrientation::FacingAngles()[facing].DistanceTo(yaw).Degrees() <= 90.0f;
    // The thresholds are boxed again only when the list changed.
    if (boxedThresholds_ != SpeedThresholds) {
        boxedThresholds_ = SpeedThresholds;
        playArguments_->Get(BodyTexts::PlaySpeedThresholds) = engine::Box::FromValue(SpeedThresholds);
    }
    playArguments_->Get(BodyTexts::PlayStepScale) = engine::Box(StrideScale);
    playArguments_->Get(BodyTexts::PlayDistance) = engine::Box(movement);
    playArguments_->Get(BodyTexts::PlayForwards) = engine::Box(forwards);
    // The same handle goes in and comes back on each moving frame, so one playback is carried on
    // rather than a new one begun.
    walk = Animations->PlayWithMode(WalkAnimation, false, playArgumentsBox_, walk);
    // Apart from SetReference, this is the one place that advances lastX, so each movement is
    // consumed once.
    lastX = x;
}

void WalkAnimator::UpdateCarry(bool carrying, bool& playing, const AnimationChoiceList& list,
                               std::shared_ptr<AnimationPlayback>& handle) {
    if (carrying && !playing) {
        playing = true;
        handle = Animations->PlayWithMode(list, true);
    } else if (!carrying && playing) {
        playing = false;
        // The handle stays set after the stop, so the playing flag, not the handle, tells whether
        // the overlay is on.
        Animations->Stop(handle);
    }
    // Arms in step with the legs.
    if (playing && handle && walk && IsLive(handle->Current) && IsLive(walk->Current))
        handle->Current->set_time(walk->Current->time());
}

size_t WalkAnimator::StepBand() const {
    const float speed = std::abs(Orientation->GetVelocity().x);
    size_t band = 0;
    for (size_t i = 0; i < SpeedThresholds.size() && speed >= SpeedThresholds[i]; ++i) band = i;
    // The band is the last threshold reached, or 0 below the first. With thresholds 0, 2 and 5, a
    // speed of 3 gives band 1, but a single step distance limits it to 0. StepDistances must not
    // be empty, since its size minus one would wrap around.
    return std::min(band, StepDistances.size() - 1);
}

void WalkAnimator::UpdateFootsteps(float x) {
    if (StepDistances.empty() || idle) return;
    const size_t band = StepBand();
    const float sinceTurn = x - lastTurnX;
    // With lastTurnX 3 and lastTurnDelta 0.4, an x of 2.85 gives -0.15: the sign differs and the
    // change exceeds 0.1, so the turn gets its own footstep.
    const bool reversed = lastTurnDelta != 0.0f && engine::Mathf::Sign(sinceTurn) != engine::Mathf::Sign(lastTurnDelta);
    if (std::abs(sinceTurn) > kTurnDistance && reversed) {
        Footstep(band, x);
        return;
    }
    // When the minimum interval refuses this step, lastStepX stays put and the next frame tries
    // again.
    if (std::abs(x - lastStepX) > StepDistances[band]) Footstep(band, x);
    else SampleDirection(x);
}

void WalkAnimator::SampleDirection(float x) {
    // Small changes leave the anchor where it is, so slow movement still adds up to a sample and
    // jitter does not flip the direction.
    if (std::abs(x - lastTurnX) <= kTurnDistance) return;
    lastTurnDelta = x - lastTurnX;
    lastTurnX = x;
}

void WalkAnimator::Footstep(size_t band) {
    // This overload can be called outside Update, so it makes sure of the modules and the cached
    // transform itself.
    if (Configured()) Footstep(band, RelativeX());
}

void WalkAnimator::Footstep(size_t band, float x) {
    // The direction is sampled before the interval check, so a turn too soon after a step is
    // recorded without a sound and not tried again.
    SampleDirection(x);
    const float now = engine::Time::time();
    if (now - lastStepTime < kMinStepInterval) return;
    const std::string& surface = Ground->SurfaceName;
    // A silent surface skips only the sound; the step still counts for spacing and timing.
    if (!ActorSoundPlayer::IsSilentName(surface)) {
        footstepSuffixes_[0] = std::to_string(band);
        footstepSuffixes_[1] = SurfaceTypes::StripVariantSuffix(surface);
        Sounds->PlayVariant(BodyTexts::FootstepSound, footstepSuffixes_);
    }
    lastStepTime = now;
    lastStepX = x;
}

engine::Routine WalkAnimator::DoubleStep(size_t band) {
    // The band stays fixed for both steps, but the position is read anew for the second. The wait
    // equals the minimum interval, so the first step does not block the second.
    Footstep(band);
    co_yield CoroutineUtil::WaitForSeconds(kMinStepInterval);
    Footstep(band);
}

} // namespace skarvel

// The four fields marked for injection are the modules Configured() insists on.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<WalkAnimator>("skarvel.WalkAnimator")
        .Base<ActorBehaviour>()
        .Field("IdleAnimation", &WalkAnimator::IdleAnimation)
        .Field("WalkAnimation", &WalkAnimator::WalkAnimation)
        .Field("SpeedThresholds", &WalkAnimator::SpeedThresholds)
        .Field("StepDistances", &WalkAnimator::StepDistances)
        .Field("IdleSpeed", &WalkAnimator::IdleSpeed)
        .Field("IdleDelay", &WalkAnimator::IdleDelay)
        .Field("StrideScale", &WalkAnimator::StrideScale)
        .Field("PushSpeedRange", &WalkAnimator::PushSpeedRange)
        .Field("CarryAnimationA", &WalkAnimator::CarryAnimationA)
        .Field("CarryAnimationB", &WalkAnimator::CarryAnimationB)
        .Field("carryingA", &WalkAnimator::carryingA)
        .Field("carryingB", &WalkAnimator::carryingB)
        .Field("PushAnimation", &WalkAnimator::PushAnimation)
        .Field("RayTag", &WalkAnimator::RayTag)
        .Field("reference", &WalkAnimator::reference)
        .Field("lastX", &WalkAnimator::lastX)
        .Field("lastStepX", &WalkAnimator::lastStepX)
        .Field("lastStepTime", &WalkAnimator::lastStepTime)
        .Field("lastTurnX", &WalkAnimator::lastTurnX)
        .Field("lastTurnDelta", &WalkAnimator::lastTurnDelta)
        .Field("pushedBody", &WalkAnimator::pushedBody)
        .Field("carryAPlaying", &WalkAnimator::carryAPlaying)
        .Field("carryBPlaying", &WalkAnimator::carryBPlaying)
        .Field("idleTimer", &WalkAnimator::idleTimer)
        .Field("idle", &WalkAnimator::idle)
        .Field("walk", &WalkAnimator::walk)
        .Field("carryA", &WalkAnimator::carryA)
        .Field("carryB", &WalkAnimator::carryB)
        .Field("push", &WalkAnimator::push)
        .Field("Ground", &WalkAnimator::Ground, inject)
        .Field("Orientation", &WalkAnimator::Orientation, inject)
        .Field("Animations", &WalkAnimator::Animations, inject)
        .Field("Sounds", &WalkAnimator::Sounds, inject);
}
