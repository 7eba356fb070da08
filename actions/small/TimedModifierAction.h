#pragma once
// Puts one timed factor pair on the actor, renewing it while it lasts.

#include <limits>
#include <memory>

#include "actions/base/ActorAction.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel {

class TimedModifierAction : public ActorAction {
public:
    float FactorB = 1.0f;
    float FactorA = 1.0f;
    float Duration = std::numeric_limits<float>::infinity();
    bool RemoveOnDisable = false;
    TimedModifiers::Modifier Modifier;
    std::shared_ptr<TimedModifiers> Modifiers;

    void Execute(const std::shared_ptr<Request>& request) override;
    void OnDisable() override;
};

} // namespace skarvel
