#pragma once
// A timed animation with its sound, holding chosen standard locks for its length; it
// can keep turning the actor towards its secondary target while it lasts.

#include <memory>

#include "actions/base/ActorAction.h"
#include "bodies/animation/AnimationChoice.h"

namespace skarvel {

class ActorSoundPlayer;
class AnimationController;
class LockRegistry;
class TargetAwareness;

class AnimatedSoundAction : public ActorAction {
public:
    AnimatedSoundAction();

    /// Seconds.
    float Duration = 0.0f;
    /// Standard locks 3, 7 and 1, held while the action runs.
    bool TakeLockThree = false;
    bool TakeLockSeven = false;
    bool TakeLockOne = false;
    /// Keep turning towards the secondary target.
    bool FaceTarget = false;
    AnimationChoiceList Animation;
    /// Played whenever a turn towards the target is accepted.
    AnimationChoiceList FollowAnimation;
    /// Injected.
    std::shared_ptr<AnimationController> Animations;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<LockRegistry> Locks;
    std::shared_ptr<TargetAwareness> Awareness;

    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;

    /// The animation slot of the default clip.
    static constexpr int32_t kSlot = 13;

private:
    static engine::Routine Perform(engine::Ref<AnimatedSoundAction> self, std::shared_ptr<Request> request);
    void Begun(Request& request);
    void FollowTarget();
};

} // namespace skarvel
