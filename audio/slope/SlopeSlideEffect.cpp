/*
 * Starts and ends the slide's material, sound and animation as the actor moves on and off steep
 * ground. Update compares the ground state with Active each frame and calls Begin or End on a
 * change, so each runs once per slide. While the slide lasts, UpdateAnimation follows the actor's
 * turns.
 */
#include "audio/slope/SlopeSlideEffect.h"

#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/AudioTexts.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "audio/sounds/SoundSettings.h"
#include "bodies/BodyTexts.h"
#include "bodies/ConfigurationCheck.h"
#include "bodies/animation/AnimationController.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/materials/PhysicMaterialModule.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Ref;

bool SlopeSlideEffect::Configured() {
    // The check runs once and its result is kept, so references that change later are not noticed.
    // Only the first gap is named: with Ground and Sounds both null, the message mentions Ground.
    if (configurationChecked_) return configured_;
    configurationChecked_ = true;
    const char* missing = !Orientation ? "an ActorOrientation"
                          : !Ground    ? "a GroundContactModule"
                          : !Materials ? "a PhysicMaterialModule"
                          : !Animations ? "an AnimationController"
                          : !Sounds     ? "an ActorSoundPlayer"
                                        : nullptr;
    configured_ = ReportMissing(*this, "SlopeSlideEffect", missing);
    return configured_;
}

void SlopeSlideEffect::Update() {
    if (!IsStarted() || !Configured()) return;
    // The comparison is strict, so ground at exactly the threshold does not count; leaving the
    // ground ends the slide too.
    if (Ground->IsGrounded() && Ground->GroundAngle > SlopeAngleThreshold) {
        if (!Active) Begin();
        UpdateAnimation();
    } else if (Active) {
        End();
    }
}

void SlopeSlideEffect::Begin() {
    Active = true;
    Materials->Push(AudioTexts::SlideMaterialKey, kSlideMaterialId, -1.0f);
    SlideSound = Sounds->PlayFirst(AudioTexts::SlideSound);
}

void SlopeSlideEffect::UpdateAnimation() {
    const float facing = engine::Mathf::Sign(ActorOrientation::Directions()[Orientation->Facing()].x);
    // The ground normal leans towards the downhill side. A normal of (0.8, 0.6), about 53 degrees,
    // with a facing x of 1 gives two positive signs, so the actor faces downhill.
    const float slope = engine::Mathf::Sign(Ground->GroundNormal.x);
    const AnimationChoiceList& wanted = facing == slope ? DownhillFacingAnimations : UphillFacingAnimations;
    // Lists are told apart by address, not content. A null handle lets the start be tried again
    // next frame.
    if (AnimationHandle && playingList_ == &wanted) return;
    Animations->Stop(AnimationHandle);
    AnimationHandle = Animations->PlayWithMode(wanted, true);
    playingList_ = &wanted;
}

void SlopeSlideEffect::End() {
    Active = false;
    Materials->Remove(AudioTexts::SlideMaterialKey);
    Animations->Stop(AnimationHandle);
    // Clearing the handle and the list makes the next slide start its animation afresh.
    AnimationHandle.reset();
    playingList_ = nullptr;
    Sounds->Stop(SlideSound);
}

} // namespace skarvel

// The fields marked for injection are the five references that Configured checks.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<SlopeSlideEffect>("skarvel.SlopeSlideEffect")
        .Base<ActorBehaviour>()
        .Field("SlopeAngleThreshold", &SlopeSlideEffect::SlopeAngleThreshold)
        .Field("UphillFacingAnimations", &SlopeSlideEffect::UphillFacingAnimations)
        .Field("DownhillFacingAnimations", &SlopeSlideEffect::DownhillFacingAnimations)
        .Field("Active", &SlopeSlideEffect::Active)
        .Field("Orientation", &SlopeSlideEffect::Orientation, inject)
        .Field("Ground", &SlopeSlideEffect::Ground, inject)
        .Field("Materials", &SlopeSlideEffect::Materials, inject)
        .Field("Animations", &SlopeSlideEffect::Animations, inject)
        .Field("Sounds", &SlopeSlideEffect::Sounds, inject);
}
