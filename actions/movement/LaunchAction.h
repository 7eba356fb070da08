#pragma once
// Throws what the actor holds in a slot along its facing, with a spin, and announces the
// throw on the game-wide bus. Thrower and object ignore each other until the object has
// flown clear; pairs still held when the action is disabled or destroyed are restored then.

#include <memory>
#include <vector>

#include "core/physics/IgnoredPairs.h"

#include "actions/base/ActorAction.h"
#include "actions/effects/AttachSlot.h"
#include "bodies/animation/AnimationChoice.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AnimationController;
class AttachmentModule;
class TargetAwareness;
class TargetRequest;

class LaunchAction : public ActorAction {
public:
    LaunchAction();

    /// Adds the direction to the awareness target to LaunchDirection.
    bool AimAtTarget = false;
    /// For an actor facing right; x mirrors with the facing.
    engine::Vector3 LaunchDirection{1.0f, 0.0f, 0.0f};
    /// Degrees either way.
    float Spread = 0.0f;
    /// An impulse: the object leaves at Speed divided by its mass.
    float Speed = 85.0f;
    float SpeedVariance = 0.0f;
    float Spin = 40.0f;
    float SpinVariance = 0.0f;
    AttachSlot LaunchSlot = AttachSlot::One;
    AnimationChoiceList Animations;
    float ClearanceDistanceSqr = 4.0f;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<AttachmentModule> Attachments;
    std::shared_ptr<AnimationController> Animator;
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine LaunchRoutine(std::shared_ptr<Request> request);
    /// The velocity and spin of one throw, random draws in the order spread, speed, spin.
    void Fling(const engine::Ref<engine::GameObject>& object, const engine::Vector3& dir);

    /// Objects still ignoring the actor, one per running launch.
    IgnoredPairs ignoring_;
};

} // namespace skarvel
