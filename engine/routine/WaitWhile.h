#pragma once

#include <functional>

#include "engine/routine/CustomYieldInstruction.h"

namespace engine {

/// Resumes the routine in the first frame the predicate is false (at once when it already is).
class WaitWhile : public CustomYieldInstruction {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool keepWaiting() override { return predicate_(); }

private:
    std::function<bool()> predicate_;
};

} // namespace engine
