#include "engine/routine/WaitForSecondsRealtime.h"

#include "engine/time/Time.h"

namespace engine {

bool WaitForSecondsRealtime::keepWaiting() {
    // The clock starts at the first poll (the yield itself) and rearms when the wait ends,
    // so one object can be yielded again.
    if (waitUntil_ < 0.0) waitUntil_ = Time::realtimeSinceStartupAsDouble() + waitTime;
    if (Time::realtimeSinceStartupAsDouble() < waitUntil_) return true;
    waitUntil_ = -1.0;
    return false;
}

} // namespace engine
