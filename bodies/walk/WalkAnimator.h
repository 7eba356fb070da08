#pragma once
// Animates a grounded creature from how far it moved since the last frame, measured
// against what it stands on (so riding a platform is not walking): the locomotion clip
// by speed and stepped by distance, idle once it stands, carrying overlays in step with
// the legs, a push animation while it shoves a body, and footsteps spaced by distance
// and chosen by surface. In the air everything holds still.

#include <memory>
#include <string>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/events/AttachmentEventArgs.h"
#include "actors/events/RayEventArgs.h"
#include "actors/events/SurfaceContactArgs.h"
#include "bodies/animation/AnimationChoice.h"
#include "bodies/animation/AnimationController.h"
#include "core/math/FloatRange.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class GroundContactModule;

class WalkAnimator : public ActorBehaviour {
public:
    AnimationChoiceList IdleAnimation;
    AnimationChoiceList WalkAnimation;
    /// Ascending speed bands: they choose the locomotion clip and the footstep spacing.
    std::vector<float> SpeedThresholds;
    /// Distance between footsteps per speed band.
    std::vector<float> StepDistances;
    float IdleSpeed = 1.0f;
    float IdleDelay = 0.0f;
    /// Clip seconds per unit walked.
    float StrideScale = 0.15f;
    /// The pushed body's speed above which pushing starts (Max) and at or below which it stops (Min).
    std::shared_ptr<FloatRange> PushSpeedRange = std::make_shared<FloatRange>(0.1f, 0.5f);
    AnimationChoiceList CarryAnimationA;
    AnimationChoiceList CarryAnimationB;
    bool carryingA = false;
    bool carryingB = false;
    AnimationChoiceList PushAnimation;
    std::string RayTag;
    engine::Ref<engine::GameObject> reference;
    float lastX = 0.0f;
    float lastStepX = 0.0f;
    float lastStepTime = 0.0f;
    float lastTurnX = 0.0f;
    float lastTurnDelta = 0.0f;
    engine::Ref<engine::Rigidbody> pushedBody;
    bool carryAPlaying = false;
    bool carryBPlaying = false;
    float idleTimer = 0.0f;
    std::shared_ptr<AnimationPlayback> idle;
    std::shared_ptr<AnimationPlayback> walk;
    std::shared_ptr<AnimationPlayback> carryA;
    std::shared_ptr<AnimationPlayback> carryB;
    std::shared_ptr<AnimationPlayback> push;

    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<AnimationController> Animations;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    /// The attachment slots whose objects start overlay A and overlay B.
    static constexpr int32_t kCarrySlotA = 4;
    static constexpr int32_t kCarrySlotB = 2;

    WalkAnimator();

    void SetListening(bool on) override;
    void OnEnable() override;
    void Update() override;

    /// The actor's x less the x of what it stands on (once configured).
    float RelativeX() const;
    /// Moves the reference to the object, shifting the remembered positions so they stay continuous.
    void SetReference(const engine::Ref<engine::GameObject>& object);
    /// The footstep spacing band of the actor's x speed.
    size_t StepBand() const;
    /// A footstep of the band, unless the last one is under 0.2 s old.
    void Footstep(size_t band);
    /// A footstep of the band, then another 0.2 s later.
    engine::Routine DoubleStep(size_t band);

    void OnAttached(const engine::Box& sender, const std::shared_ptr<AttachmentEventArgs>& args);
    void OnReleased(const engine::Box& sender, const std::shared_ptr<AttachmentEventArgs>& args);
    void OnRayHit(const engine::Box& sender, const std::shared_ptr<RaycastHitEventArgs>& args);
    void OnRayMissed(const engine::Box& sender, const std::shared_ptr<RayEventArgs>& args);
    void OnGrounded(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);
    void OnGroundChanged(const engine::Box& sender, const std::shared_ptr<SurfaceContactArgs>& args);

    /// The minimum time between two footsteps.
    static constexpr float kMinStepInterval = 0.2f;
    /// The x change that counts as a direction sample.
    static constexpr float kTurnDistance = 0.1f;

private:
    bool Configured();
    void UpdateAnimation(float x);
    void UpdateIdle(float speed, float x);
    void UpdatePush();
    bool PushWanted() const;
    void UpdateWalk(float movement, float x);
    void UpdateCarry(bool carrying, bool& playing, const AnimationChoiceList& list,
                     std::shared_ptr<AnimationPlayback>& handle);
    void UpdateFootsteps(float x);
    void SampleDirection(float x);
    /// The footstep at the relative x.
    void Footstep(size_t band, float x);
    void StopHandle(std::shared_ptr<AnimationPlayback>& handle);
    /// Starts idle on the handle the last idle left, so pacing allocates no handle per stop.
    void StartIdle();

    /// The speed chooser's and the stepped crossfade's arguments, kept so a frame allocates nothing.
    std::shared_ptr<AnimationPlayArguments> playArguments_;
    engine::Box playArgumentsBox_;
    std::vector<float> boxedThresholds_;
    engine::Ref<engine::Transform> actorTransform_;
    std::shared_ptr<AnimationPlayback> spareIdle_;
    std::vector<std::string> footstepSuffixes_;
    bool configurationChecked_ = false;
    bool configured_ = false;
};

} // namespace skarvel
