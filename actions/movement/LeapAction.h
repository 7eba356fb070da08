#pragma once
// Throws the actor's body in a configured arc towards its target's side or its facing,
// or carries over its running speed, and announces the launch on the actor's bus.

#include <memory>

#include "actions/base/ActorAction.h"
#include "engine/math/Vector3.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class GroundContactModule;
class TimedModifiers;

class LeapAction : public ActorAction {
public:
    LeapAction();

    /// For a leap to the right; x mirrors to the chosen side.
    engine::Vector3 LeapVector{1.0f, 1.2f, 0.0f};
    /// 1 sets the velocity, 2 adds a velocity change, else an impulse.
    int32_t ForceMode = 2;
    float Force = 20.0f;
    /// Seconds since the last launch.
    float LaunchInterval = 0.0f;
    bool AlsoSinceLanding = true;
    /// The horizontal part from the running speed instead of the target's side.
    bool MatchSpeed = false;
    float SpeedScale = 16.0f;
    bool RequireGround = true;
    float GroundGrace = 0.0f;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<TimedModifiers> Modifiers;
    std::shared_ptr<EventChannel<engine::EventArgs>> Launched;

    void Initialize() override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
