#pragma once
// Turns to an object within reach, picks it up into a slot, carries it for at least the hold
// time while facing the carry direction, then throws it from the actor's side with a speed
// and a spin. While it carries the actor's own secondary target it holds the actor's turning.

#include <memory>

#include "actions/base/ActorAction.h"
#include "bodies/animation/AnimationChoice.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AnimationController;
class AttachmentModule;
class LockRegistry;
class TargetAwareness;

class CarryAction : public ActorAction {
public:
    CarryAction();

    float Range = 3.0f;
    bool TurnFirst = true;
    float PickupDelay = 0.2f;
    /// Least carrying time before the throw.
    float HoldTime = 0.2f;
    /// Where the object sits on the body part.
    engine::Vector3 Offset{-0.7f, 0.0f, 0.7f};
    int32_t Slot = 1;
    /// Release point in the actor's space; zero leaves the object where the copy was.
    engine::Vector3 ReleaseOffset;
    bool AimAtTarget = false;
    /// Carry and throw direction, mirrored to the carry side.
    engine::Vector3 Direction{1.0f, 0.0f, 0.0f};
    float AngleSpread = 0.0f;
    /// The side comes from Direction.x, and the throw is not mirrored.
    bool FixedDirection = false;
    /// Throw impulse size: the velocity is this over the body's mass.
    float ThrowSpeed = 85.0f;
    float ThrowSpeedSpread = 0.0f;
    float Spin = 40.0f;
    float SpinSpread = 0.0f;
    AnimationChoiceList Animation;
    float IgnoreTime = 0.5f;
    /// Injected.
    std::shared_ptr<AttachmentModule> Attachments;
    std::shared_ptr<AnimationController> Animator;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<LockRegistry> Locks;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;
    /// The target lives, is active, the slot is free and it is within Range; else the request is cancelled.
    bool InRange(const engine::Ref<engine::GameObject>& target, const std::shared_ptr<Request>& request);
    /// The slot holds the target; else the request is cancelled.
    bool CanHold(const engine::Ref<engine::GameObject>& target, const std::shared_ptr<Request>& request);

private:
    engine::Routine CarryRoutine(std::shared_ptr<Request> request);
    void Throw(const std::shared_ptr<Request>& request, engine::Vector3 dir, bool locked);
    void ReleaseLocks();
};

} // namespace skarvel
