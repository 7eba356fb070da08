#pragma once
// A command that runs one of three commands by where the actor's level lies against a band.

#include <cstdint>
#include <memory>
#include <string>

#include "actions/base/ActorActionGroup.h"

namespace skarvel {

class HealthLevel;

class HealthBranchAction : public ActorActionGroup {
public:
    int32_t Low = 0;
    int32_t High = 0;
    std::string BelowCommand;
    std::string BetweenCommand;
    std::string AboveCommand;
    /// Injected.
    std::shared_ptr<HealthLevel> Health;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
