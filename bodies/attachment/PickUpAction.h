#pragma once
// Walks up to a target object and attaches it to a slot: optionally approaches it, faces it,
// plays the pick-up animation and sound, tells the target, attaches it with an offset and
// completes; anything that goes wrong releases the object again through the throw word.

#include <memory>

#include "actions/base/ActorAction.h"
#include "bodies/animation/AnimationChoice.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AnimationController;
class AttachmentModule;
class TimedModifiers;

class PickUpAction : public ActorAction {
public:
    PickUpAction();

    float PickUpRange = 3.0f;
    /// Seconds between the animation's start and the attachment.
    float AttachDelay = 0.2f;
    engine::Vector3 HoldOffset{-0.7f, 0.0f, 0.7f};
    int32_t Slot = 1;
    bool FaceTarget = false;
    /// Walk to the target through the turn word first.
    bool Approach = true;
    AnimationChoiceList PickUpAnimation;
    /// Injected.
    std::shared_ptr<AttachmentModule> Attachments;
    std::shared_ptr<AnimationController> Animator;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<TimedModifiers> Modifiers;

    /// The target lives, is active, the slot is free and it is within range; else a given request is cancelled.
    bool IsTargetInRange(const engine::Ref<engine::GameObject>& target, const std::shared_ptr<Request>& request);
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;

private:
    engine::Routine PickUpRoutine(std::shared_ptr<Request> request);
    void ReleaseThroughThrow(const std::shared_ptr<Request>& request);
};

} // namespace skarvel
