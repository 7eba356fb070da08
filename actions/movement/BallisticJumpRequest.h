#pragma once
// A jump onto a target object: the check fills in the launch direction and speed.

#include "actions/targets/TargetRequest.h"

namespace skarvel {

class BallisticJumpRequest : public TargetRequest {
public:
    using TargetRequest::TargetRequest;

    engine::Vector3 Direction;
    float Speed = 0.0f;
};

} // namespace skarvel
