#pragma once
// Turns the actor's body from one side to the other by tweening its yaw, at a speed
// that follows from the turning speed, while a turn animation plays. A turn in
// progress gives way to another only of a higher level, or of its level to the
// other side.

#include <cstdint>
#include <memory>

#include "actions/base/ActorAction.h"
#include "actors/orientation/FacingDirection.h"
#include "bodies/animation/AnimationChoice.h"
#include "tween/node/TweenEventArgs.h"

namespace skarvel {

class ActorOrientation;
class AnimationController;
class GroundContactModule;
class ITween;
class TurnRequest;

class TurnAction : public ActorAction {
public:
    TurnAction();

    /// Degrees per second on the ground.
    float TurnSpeed = 300.0f;
    /// Factor of the speed in the air; 0 refuses turns in the air.
    float AirFactor = 0.0f;
    int32_t EaseType = 1;
    int32_t EaseMode = 0;
    AnimationChoiceList TurnAnimation;
    /// The facing of the turn in progress; none when no turn is in progress.
    FacingDirection TurningTo = FacingDirection::None;
    int32_t TurnLevel = 0;
    std::shared_ptr<TurnRequest> Current;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<AnimationController> Animations;

    /// Resolves the turn into the request: its facing, duration and end yaw.
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;
    void OnDisable() override;

    void OnTweenStopped(ITween& sender, const TweenEventArgs& args);

    /// The yaw a facing turns to: both sides lie inside [91, 269], so a turn between them never passes 0.
    static float YawOf(FacingDirection facing);

private:
    /// No turn in progress any more; a current request still running completes.
    void FinishTurn();
};

} // namespace skarvel
