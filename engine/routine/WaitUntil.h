#pragma once

#include <functional>

#include "engine/routine/CustomYieldInstruction.h"

namespace engine {

/// Resumes the routine in the first frame the predicate is true (at once when it already is).
class WaitUntil : public CustomYieldInstruction {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool keepWaiting() override { return !predicate_(); }

private:
    std::function<bool()> predicate_;
};

} // namespace engine
