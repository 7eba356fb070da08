#pragma once
// Sets the velocity of the actor's body, or of its target's body, to a weighted sum
// of the two bodies' velocities.

#include <memory>

#include "actions/base/ActorAction.h"

namespace skarvel {

class MatchVelocityAction : public ActorAction {
public:
    MatchVelocityAction();

    /// Set the target's body instead of the actor's.
    bool ApplyToTarget = false;
    float OwnFactor = 0.0f;
    float TargetFactor = 0.0f;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
