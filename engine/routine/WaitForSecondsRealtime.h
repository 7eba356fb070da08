#pragma once

#include "engine/routine/CustomYieldInstruction.h"

namespace engine {

/// Resumes the routine once the given real time has passed since the wait was created, whatever the
/// time scale. The deadline is fixed here, so every routine that yields one object resumes together,
/// and an object yielded again after its deadline lets the routine go on at once.
class WaitForSecondsRealtime : public CustomYieldInstruction {
public:
    explicit WaitForSecondsRealtime(float time);
    /// How long the wait lasts, in real seconds.
    float waitTime;
    bool keepWaiting() override;

private:
    double waitUntil_;
};

} // namespace engine
