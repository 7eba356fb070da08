#pragma once
// Throws what the actor holds in a slot: takes the carried copy off the body, moves it to
// the throwing position, releases the real object there and launches it. Thrower and object
// ignore each other until the object is clear; pairs still held when the action is disabled
// or destroyed are restored then.

#include <memory>
#include <utility>
#include <vector>

#include "actions/base/ActorAction.h"
#include "bodies/animation/AnimationChoice.h"
#include "core/physics/IgnoredPairs.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AnimationController;
class AttachmentModule;

class ThrowAction : public ActorAction {
public:
    ThrowAction();

    /// The slot used when the request names none.
    int32_t Slot = 1;
    /// Always send the thrown message.
    bool Notify = false;
    /// Where the copy is moved before the release, in the actor's space.
    engine::Vector3 HoldPosition;
    /// Thrower and object collide again once the object is this far away.
    float ClearDistance = 2.0f;
    /// Seconds of the move to HoldPosition; 0 or less moves at once.
    float MoveTime = 0.1f;
    float Force = 20.0f;
    float ForceSpread = 0.0f;
    /// In facing space: x mirrors when the actor faces left.
    engine::Vector3 Direction{0.5f, 0.0f, 0.0f};
    float Spin = 10.0f;
    float SpinSpread = 0.0f;
    AnimationChoiceList Animation;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<AttachmentModule> Attachments;
    std::shared_ptr<AnimationController> Animator;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanStart(const std::shared_ptr<Request>& request);
    engine::Routine ThrowRoutine(std::shared_ptr<Request> request);
    void RestoreIgnoredPairs();

    /// Objects still ignoring the actor, one per running throw.
    IgnoredPairs ignoring_;
};

} // namespace skarvel
