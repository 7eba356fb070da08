#pragma once
// A close-range hit: plays a short animation and, after a delay, tells a target
// still within reach that it was hit; the target's components decide the rest.

#include <memory>

#include "actions/base/ActorAction.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "engine/routine/Routine.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

class TargetRequest;

class MeleeHitAction : public ActorAction {
public:
    MeleeHitAction();

    float Range = 5.0f;
    float HitDelay = 0.2f;
    /// Refused while the actor's health is full.
    bool RequireHurt = true;
    AnimationChoiceList Animation;
    std::shared_ptr<HealthLevel> Health;
    std::shared_ptr<AnimationController> Animations;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    /// Alive, active and within Range; otherwise the request, when given, is cancelled.
    bool InRange(const engine::Ref<engine::GameObject>& target, const std::shared_ptr<Request>& request);

private:
    static engine::Routine HitRoutine(engine::Ref<MeleeHitAction> self, std::shared_ptr<TargetRequest> request);
};

} // namespace skarvel
