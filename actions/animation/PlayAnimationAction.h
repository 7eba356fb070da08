#pragma once
// A timed move: slot commands, up to three locks, a turn, the action sound and an optional
// knock-back, then a first animation and a loop until the duration is over. Its end stops the
// loop and a continuous sound and frees the locks, however the request ends.

#include <memory>
#include <vector>

#include "actions/base/ActorAction.h"
#include "actions/effects/AttachSlot.h"
#include "actors/orientation/FacingDirection.h"
#include "bodies/animation/AnimationChoice.h"
#include "engine/math/Vector2.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AnimationController;
class GroundContactModule;
class LockRegistry;

class PlayAnimationAction : public ActorAction {
public:
    PlayAnimationAction();

    /// Total seconds, the first animation included.
    float Duration = 0.0f;
    /// Slots the slot command runs for, with the slot; and with (slot, true).
    std::vector<AttachSlot> Slots;
    std::vector<AttachSlot> FlaggedSlots;
    bool LockA = false;
    bool LockB = false;
    bool LockC = false;
    /// None: the actor's current facing.
    FacingDirection Facing = FacingDirection::None;
    /// The knock-back's direction for a push to the right.
    engine::Vector2 PushVector;
    /// 0 or less: no knock-back.
    float PushSpeed = 0.0f;
    AnimationChoiceList Animation;
    AnimationChoiceList LoopAnimation;
    std::string SlotCommand;
    /// Injected.
    std::shared_ptr<AnimationController> Animator;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<LockRegistry> Locks;
    std::shared_ptr<GroundContactModule> Ground;

    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;

private:
    engine::Routine PlayRoutine(std::shared_ptr<Request> request);
    void RunSlotCommand(const std::shared_ptr<Request>& request, AttachSlot slot, bool flagged);
    void KnockBack(const engine::Ref<engine::Component>& other);
};

} // namespace skarvel
