/*
 * Turns a delay in real seconds into a deadline, set at construction, that later polls compare
 * with the clock.
 */
#include "engine/routine/WaitForSecondsRealtime.h"

#include "engine/time/Time.h"

namespace engine {

WaitForSecondsRealtime::WaitForSecondsRealtime(float time)
    : waitTime(time), waitUntil_(Time::realtimeSinceStartupAsDouble() + time) {}

bool WaitForSecondsRealtime::keepWaiting() { return Time::realtimeSinceStartupAsDouble() < waitUntil_; }

} // namespace engine
