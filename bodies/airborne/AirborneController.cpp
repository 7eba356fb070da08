/*
 * Keeps one airborne flag for an actor and changes clips, physics material, commands and sound as
 * it flips. Ground contact events and Update both lead to CheckLanding and CheckTakeOff, which
 * weigh the ground module's state and then call Land or TakeOff; a launch event takes off without
 * that test. Attach and release events swap the two airborne clips in mid-air. Work that needs the
 * injected modules passes Configured first.
 */
#include "bodies/airborne/AirborneController.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actions/attachment/AttachmentModule.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/BodyTexts.h"
#include "bodies/ConfigurationCheck.h"
#include "bodies/animation/AnimationController.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/materials/PhysicMaterialModule.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/events/PositionEventArgs.h"
#include "framework/physics/SurfaceTypes.h"

namespace skarvel {

using engine::Ref;

AirborneController::AirborneController()
    : AirborneAnimation(AnimationChoiceList::Single(4, BodyTexts::AirborneClip)),
      CarryingAirborneAnimation(AnimationChoiceList::Single(4, BodyTexts::CarryingAirborneClip)),
      LandingAnimation(AnimationChoiceList::Single(5, BodyTexts::LandingClip)) {}

// The flag goes unchanged to each Listen call, so one list serves for both adding and removing; a
// handler added here needs no second place.
void AirborneController::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    const Ref<AirborneController> self(this);
    using Plain = engine::EventHandler<engine::EventArgs>;
    using Attach = engine::EventHandler<AttachmentEventArgs>;
    Events->Listen<SurfaceContactArgs>(
        ActorEvents::Name(ActorEvents::kGroundContactBegan),
        engine::EventHandler<SurfaceContactArgs>::Bind<&AirborneController::OnGroundEntered>(self), on);
    Events->Listen<engine::EventArgs>(ActorEvents::Name(ActorEvents::kGroundContactEnded),
                                      Plain::Bind<&AirborneController::OnGroundLeft>(self), on);
    Events->Listen<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectAttached),
                                        Attach::Bind<&AirborneController::OnAttached>(self), on);
    Events->Listen<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectReleased),
                                        Attach::Bind<&AirborneController::OnReleased>(self), on);
    Events->Listen<engine::EventArgs>(ActorEvents::Name(ActorEvents::kRelayedEvent2),
                                      Plain::Bind<&AirborneController::OnRefresh>(self), on);
    Events->Listen<engine::EventArgs>(ActorEvents::Name(ActorEvents::kLaunched),
                                      Plain::Bind<&AirborneController::OnLaunched>(self), on);
}

// The first call settles the answer: the body is looked up once, the error is logged at most once,
// and a module set later is not noticed. The chain stops at the first missing piece, so one error
// names one piece even when several are absent.
bool AirborneController::Configured() {
    if (configurationChecked_) return configured_;
    configurationChecked_ = true;
    body_ = Actor() ? Actor()->GetComponent<engine::Rigidbody>() : Ref<engine::Rigidbody>();
    const char* missing = !body_         ? "a Rigidbody"
                          : !Ground      ? "a GroundContactModule"
                          : !Animations  ? "an AnimationController"
                          : !Materials   ? "a PhysicMaterialModule"
                          : !Attachments ? "an AttachmentModule"
                          : !Sounds      ? "an ActorSoundPlayer"
                                         : nullptr;
    configured_ = ReportMissing(*this, "AirborneController", missing);
    return configured_;
}

bool AirborneController::Carrying() const { return Attachments && Attachments->IsAttached(kCarrySlot); }

// Clearing the handle matters as much as stopping it, because OnAttached and OnReleased start a
// clip only when its handle is null. Callers pass Configured first, as Animations is not tested
// here.
void AirborneController::StopHandle(std::shared_ptr<AnimationPlayback>& handle) {
    Animations->Stop(handle);
    handle.reset();
}

void AirborneController::TakeOff() {
    if (!Configured()) return;
    // Set before the clips and the command, so that a CheckTakeOff reached from them does not take
    // off again.
    Airborne = true;
    Animations->Stop(AirborneHandle);
    Animations->Stop(CarryingHandle);
    if (Carrying())
        CarryingHandle = Animations->PlayWithMode(CarryingAirborneAnimation, false);
    else
        AirborneHandle = Animations->PlayWithMode(AirborneAnimation, false);
    // Land removes the material by this same key; with differing keys the airborne material would
    // stay on the stack.
    Materials->Push(BodyTexts::AirborneMaterialKey, kAirborneMaterialId, -1.0f);
    if (!TakeOffCommand.empty())
        Actor()->RunCommandFrom(TakeOffCommand, SharedHandle(Ref<AirborneController>(this)), std::nullopt);
}

void AirborneController::Land() {
    if (!Configured()) return;
    Airborne = false;
    StopHandle(AirborneHandle);
    StopHandle(CarryingHandle);
    const float now = engine::Time::time();
    // A landing while the last landing clip still has time left does not restart it.
    const float remaining = Animations->GetRemainingTime(LandingHandle, false);
    // The clip restarts once the time since its last start exceeds twice what is left of it.
    // Started at 10.0 with 0.4 s left at 10.5, it is left alone, since 10.5 is not above 10.8;
    // with 0.2 s left at 10.7 it starts again, since 10.7 is above 10.4.
    if (now > LastLandingAnimationTime + 2.0f * remaining) {
        LastLandingAnimationTime = now;
        LandingHandle = Animations->Play(LandingAnimation);
    }
    Materials->Remove(BodyTexts::AirborneMaterialKey);
    if (!LandingCommand.empty())
        Actor()->RunCommandFrom(LandingCommand, SharedHandle(Ref<AirborneController>(this)), std::nullopt);
    PlayLandingSound();
}

// Reads Ground and Sounds without a test, relying on Land having passed Configured. The surface
// name without its variant suffix comes first in the list, then the ground tag.
void AirborneController::PlayLandingSound() {
    const std::string& surface = Ground->SurfaceName;
    if (ActorSoundPlayer::IsSilentName(surface)) return;
    Sounds->PlayVariant(BodyTexts::LandingSound, {SurfaceTypes::StripVariantSuffix(surface), BodyTexts::GroundTag});
}

// The air time keeps a launch from ending at once while the body still touches the ground:
// launched at 5.0 with 0.3 s, it can land only after 5.3. A contact that begins inside that window
// is not lost, because Update asks again.
void AirborneController::CheckLanding() {
    if (Airborne && Ground && Ground->IsGrounded() && engine::Time::time() > LaunchTime + MinAirTime) Land();
}

// The grace lets short gaps in the ground pass without a take-off. When contact has only just
// ended it normally still holds, so the take-off comes from a later Update.
void AirborneController::CheckTakeOff() {
    if (!Airborne && Ground && !Ground->WasGroundedWithin(GroundGrace)) TakeOff();
}

void AirborneController::OnGroundEntered(const engine::Box&, const std::shared_ptr<SurfaceContactArgs>&) {
    CheckLanding();
}

void AirborneController::OnGroundLeft(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    CheckTakeOff();
}

void AirborneController::OnLaunched(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    if (!enabled()) return;
    // Stamped even when already airborne, so a second launch in mid-air restarts the minimum air
    // time but not the clips.
    LaunchTime = engine::Time::time();
    if (!Airborne) TakeOff();
}

void AirborneController::OnRefresh(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    // A full second take-off: the clip is chosen afresh, the material is pushed again and the
    // take-off command runs again.
    if (Airborne) TakeOff();
}

void AirborneController::OnAttached(const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) {
    // Configured comes last, so an event for another slot or on the ground never triggers the
    // one-time check.
    if (!Airborne || !args || args->Slot() != kCarrySlot || !Configured()) return;
    StopHandle(AirborneHandle);
    if (!CarryingHandle) CarryingHandle = Animations->PlayWithMode(CarryingAirborneAnimation, false);
}

void AirborneController::OnReleased(const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) {
    if (!Airborne || !args || args->Slot() != kCarrySlot || !Configured()) return;
    StopHandle(CarryingHandle);
    if (!AirborneHandle) AirborneHandle = Animations->PlayWithMode(AirborneAnimation, false);
}

void AirborneController::Update() {
    // IsStarted is tested first because Configured remembers its first answer, and asking here
    // before the start could fix a failure for good.
    if (!IsStarted() || !Configured()) return;
    CheckLanding();
    CheckTakeOff();
    const float now = engine::Time::time();
    if (Airborne && body_->velocity().y < 0.0f) {
        // Zero marks that no fall is being timed, so only the first falling frame sets the start.
        // A fall begun at 12.0 with a delay of 0.5 is published in each frame after 12.5.
        if (FallStartTime == 0.0f) FallStartTime = now;
        if (ReportFall && now > FallStartTime + FallEventDelay)
            GameEvents::Bus().Publish(BodyTexts::FallEvent, engine::Box(Actor()),
                                      std::make_shared<PositionEventArgs>(Actor()->transform(), 0.0f, -1.0f));
        return;
    }
    // Reached when the body is on the ground or not moving down, so the next descent is timed from
    // its own beginning.
    if (FallStartTime > 0.0f) FallStartTime = 0.0f;
}

} // namespace skarvel

// The five module references carry the inject mark, and Configured reports the first of them found
// null. The body and the cached check are not registered, as Configured fills them itself.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<AirborneController>("skarvel.AirborneController")
        .Base<ActorBehaviour>()
        .Field("GroundGrace", &AirborneController::GroundGrace)
        .Field("TakeOffCommand", &AirborneController::TakeOffCommand)
        .Field("LandingCommand", &AirborneController::LandingCommand)
        .Field("ReportFall", &AirborneController::ReportFall)
        .Field("FallEventDelay", &AirborneController::FallEventDelay)
        .Field("AirborneAnimation", &AirborneController::AirborneAnimation)
        .Field("CarryingAirborneAnimation", &AirborneController::CarryingAirborneAnimation)
        .Field("LandingAnimation", &AirborneController::LandingAnimation)
        .Field("MinAirTime", &AirborneController::MinAirTime)
        .Field("LaunchTime", &AirborneController::LaunchTime)
        .Field("FallStartTime", &AirborneController::FallStartTime)
        .Field("Airborne", &AirborneController::Airborne)
        .Field("LastLandingAnimationTime", &AirborneController::LastLandingAnimationTime)
        .Field("AirborneHandle", &AirborneController::AirborneHandle)
        .Field("CarryingHandle", &AirborneController::CarryingHandle)
        .Field("LandingHandle", &AirborneController::LandingHandle)
        .Field("Ground", &AirborneController::Ground, inject)
        .Field("Animations", &AirborneController::Animations, inject)
        .Field("Materials", &AirborneController::Materials, inject)
        .Field("Attachments", &AirborneController::Attachments, inject)
        .Field("Sounds", &AirborneController::Sounds, inject);
}
