#pragma once

#include "engine/lang/EventArgs.h"

namespace skarvel {

/// How a request ended.
class RequestFinishedArgs : public engine::EventArgs {
public:
    explicit RequestFinishedArgs(bool succeeded = false) : Succeeded(succeeded) {}
    bool Succeeded;
};

} // namespace skarvel
