/*
 * Steps a wait by comparing one clock with the reading taken at the first step.
 */
#include "core/routines/TimedWait.h"

#include "engine/time/Time.h"

namespace skarvel {

float TimedWait::Now() const {
    return clock_ == Clock::Unscaled ? engine::Time::unscaledTime() : engine::Time::realtimeSinceStartup();
}

bool TimedWait::MoveNext() {
    if (state_ == 0) start_ = Now();
    else if (state_ != 1) return false;
    const float now = Now();
    // With duration 0 and now equal to start_, the non-strict test is 0 >= 0, which still yields.
    const bool waiting = clock_ == Clock::StrictRealtime ? start_ + duration_ > now : duration_ >= now - start_;
    if (!waiting) {
        state_ = -1;
        return false;
    }
    if (!disposed_) state_ = 1;
    return true;
}

void TimedWait::Dispose() {
    disposed_ = true;
    state_ = -1;
}

} // namespace skarvel
