#pragma once
// Lands the actor on top of a target object: finds the near edge of the target's top,
// solves the launch speed for an arc 18 degrees above the straight line, and refuses
// targets too far, too high or out of the actor's speed range.

#include <memory>

#include "actions/base/ActorAction.h"
#include "core/math/FloatRange.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class ActorSoundPlayer;
class GroundContactModule;

class BallisticJumpAction : public ActorAction {
public:
    BallisticJumpAction();

    std::shared_ptr<FloatRange> SpeedRange = std::make_shared<FloatRange>(5.0f, 20.0f);
    float MaxHeight = 10.0f;
    float MaxDistance = 10.0f;
    /// Added above the landing surface.
    float LandingLift = 0.0f;
    /// How far inside the target's near edge to land.
    float EdgeInset = 0.0f;
    float SpeedFactor = 1.0f;
    float LaunchInterval = 0.0f;
    /// Injected.
    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<EventChannel<engine::EventArgs>> Launched;

    void Initialize() override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
