#pragma once
// A request to face right or left: a facing given outright, or the side of a target.
// The turn action's check fills in how long the turn takes and where it ends.

#include <cstdint>

#include "actions/targets/TargetRequest.h"
#include "actors/orientation/FacingDirection.h"

namespace skarvel {

class TurnRequest : public TargetRequest {
public:
    TurnRequest() = default;
    explicit TurnRequest(FacingDirection facing) : Facing(facing) {}
    TurnRequest(FacingDirection facing, int32_t level) : Facing(facing), Level(level) {}
    explicit TurnRequest(const engine::Vector3& vector) : TargetRequest(vector) {}
    explicit TurnRequest(const engine::Ref<engine::GameObject>& target) : TargetRequest(target) {}
    TurnRequest(const engine::Vector3& vector, int32_t level) : TargetRequest(vector), Level(level) {}
    TurnRequest(const engine::Ref<engine::GameObject>& target, int32_t level) : TargetRequest(target), Level(level) {}
    TurnRequest(const engine::Vector3& vector, int32_t level, float speedFactor)
        : TargetRequest(vector), Level(level), SpeedFactor(speedFactor) {}
    TurnRequest(const engine::Ref<engine::GameObject>& target, int32_t level, float speedFactor)
        : TargetRequest(target), Level(level), SpeedFactor(speedFactor) {}

    /// None: take the side from the target.
    FacingDirection Facing = FacingDirection::None;
    /// A turn in progress gives way only to one of at least its level.
    int32_t Level = 0;
    /// Above 0: multiplies the turning speed, grounded or not.
    float SpeedFactor = 0.0f;
    /// Seconds; filled by the action's check.
    float Duration = 0.0f;
    /// Degrees; filled by the action's check.
    float TargetYaw = 0.0f;
};

} // namespace skarvel
