#pragma once
// Dresses sliding on steep ground: while the actor stands on ground steeper than the
// threshold it wears the sliding material, plays the slide sound and one of two slide
// animations, picked by whether it faces down or up the slope.

#include <memory>

#include "actors/components/ActorComponent.h"
#include "bodies/animation/AnimationChoice.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AnimationController;
class GroundContactModule;
class PhysicMaterialModule;
class SoundSettings;

class SlopeSlideEffect : public ActorBehaviour {
public:
    /// Degrees; sliding while the ground angle is above it.
    float SlopeAngleThreshold = 49.0f;
    AnimationChoiceList UphillFacingAnimations;
    AnimationChoiceList DownhillFacingAnimations;
    bool Active = false;
    std::shared_ptr<AnimationPlayback> AnimationHandle;
    std::shared_ptr<SoundSettings> SlideSound;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<PhysicMaterialModule> Materials;
    std::shared_ptr<AnimationController> Animations;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    static constexpr int32_t kSlideMaterialId = 1;

    void Update() override;
    void Begin();
    void UpdateAnimation();
    void End();

private:
    bool Configured();

    /// Which of the two lists the handle plays.
    const AnimationChoiceList* playingList_ = nullptr;
    bool configurationChecked_ = false;
    bool configured_ = false;
};

} // namespace skarvel
