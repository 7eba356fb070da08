#pragma once

#include "engine/routine/CustomYieldInstruction.h"

namespace engine {

/// Resumes the routine once the given real time has passed, whatever the time scale.
class WaitForSecondsRealtime : public CustomYieldInstruction {
public:
    explicit WaitForSecondsRealtime(float time) : waitTime(time) {}
    /// How long the routine waits, in real seconds.
    float waitTime;
    bool keepWaiting() override;

private:
    double waitUntil_ = -1.0;
};

} // namespace engine
