#pragma once
// The target request that plain command handlers make their own kinds from.

#include "actions/targets/TargetRequest.h"

namespace skarvel {

class HandlerTargetRequest : public TargetRequest {
public:
    using TargetRequest::TargetRequest;
    HandlerTargetRequest() = default;
};

} // namespace skarvel
