#pragma once
// Runs up to two commands by where the target lies from a body part: one for above or
// below, one for in front or behind; out of range the request fails.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "actions/base/ActorActionGroup.h"
#include "actions/parts/BodyPartModule.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/orientation/ActorOrientation.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class TargetRequest;

class TargetRangeBranchAction : public ActorActionGroup {
public:
    /// The body part whose height limit applies.
    static constexpr int32_t kLimitedPart = 3;

    TargetRangeBranchAction();

    std::string FrontCommand;
    std::string BackCommand;
    std::string AboveCommand;
    std::string BelowCommand;
    float MinDistance = 0.0f;
    float MaxDistance = std::numeric_limits<float>::infinity();
    int32_t BodyPart = kLimitedPart;
    float HeightLimit = -1.3f;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<BodyPartModule> BodyParts;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;

private:
    engine::Vector3 TargetOffset(const TargetRequest& request);
};

} // namespace skarvel
