#pragma once
// Runs one of two commands by the angle between two vectors taken from the request,
// the targets, the actor's velocity or fixed axes.

#include <cstdint>
#include <memory>
#include <string>

#include "actions/base/ActorActionGroup.h"
#include "actors/awareness/TargetAwareness.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class TargetRequest;

enum class DirectionSource : int32_t {
    RequestVector = 0,
    TargetOffset = 1,
    SecondaryOffset = 2,
    Velocity = 3,
    Up = 4,
    Right = 5,
};

class DirectionBranchAction : public ActorActionGroup {
public:
    DirectionBranchAction();

    DirectionSource SourceA = DirectionSource::RequestVector;
    DirectionSource SourceB = DirectionSource::RequestVector;
    /// Degrees; an angle below it runs WithinCommand.
    float AngleLimit = 0.0f;
    std::string WithinCommand;
    std::string OtherCommand;
    std::shared_ptr<TargetAwareness> Awareness;

    void Execute(const std::shared_ptr<Request>& request) override;
    engine::Vector3 VectorOf(DirectionSource source, const TargetRequest& request) const;
};

} // namespace skarvel
