#pragma once

#include "actions/gates/TargetDirection.h"
#include "actions/targets/TargetRequest.h"

namespace skarvel {

/// A target and the direction it is tested for; there is none without a target.
class TargetDirectionRequest : public TargetRequest {
public:
    TargetDirectionRequest(const engine::Ref<engine::GameObject>& target, TargetDirection direction)
        : TargetRequest(target), Direction(direction) {}
    TargetDirectionRequest(const engine::Vector3& vector, TargetDirection direction)
        : TargetRequest(vector), Direction(direction) {}

    TargetDirection Direction;
};

} // namespace skarvel
