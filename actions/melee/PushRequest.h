#pragma once

#include "actions/targets/TargetRequest.h"

namespace skarvel {

/// The push's own request kind; it reads and is made as a target request.
class PushRequest : public TargetRequest {
public:
    using TargetRequest::TargetRequest;
};

} // namespace skarvel
