#pragma once

#include <memory>
#include <string>

#include "actions/base/ActorActionGroup.h"
#include "bodies/ground/GroundContactModule.h"

namespace skarvel {

/// Runs one command while the actor is (or was within Grace) on the ground, another in the air.
class GroundedBranchAction : public ActorActionGroup {
public:
    float Grace = 0.0f;
    std::string GroundedCommand;
    std::string AirborneCommand;
    std::shared_ptr<GroundContactModule> Ground;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
