#pragma once

#include "engine/routine/YieldInstruction.h"

namespace engine {

/// Resumes the routine once the given scaled game time has passed.
class WaitForSeconds : public YieldInstruction {
public:
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    /// How long the routine waits, in scaled seconds.
    float seconds;
};

} // namespace engine
