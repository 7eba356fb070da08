#pragma once
// Runs a command at random intervals, when the actor's target lies in front of it.

#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"

namespace skarvel {

class TargetAwareness;

class RandomTurnTrigger : public ActorBehaviour {
public:
    std::string Command;
    /// Only when the target lies within 60 degrees of the facing.
    bool RequireTargetInFront = true;
    float MinInterval = 5.0f;
    float MaxInterval = 8.0f;
    /// When the next check is due.
    float NextTime = 0.0f;
    /// Injected.
    std::shared_ptr<TargetAwareness> Awareness;

    void Start() override;
    void Update() override;

    /// The target's angle from the facing in degrees, for a right-facing actor 0 straight ahead.
    float TargetAngle() const;

private:
    void Schedule();
};

} // namespace skarvel
