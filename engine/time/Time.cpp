/*
 * Answers clock queries from the TimeState behind detail::activeClocks, narrowing most values from
 * double to float on the way out. Getters therefore work without a runtime, while setters need one
 * and write to its clocks. The two frame deltas switch to their fixed-step counterparts while
 * inFixedTimeStep is set.
 */
#include "engine/time/Time.h"

#include "engine/lang/Exceptions.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Without a runtime the clocks stand at their start values.
const TimeState& State() { return *detail::activeClocks; }
// Writes can't go through activeClocks, which points to const and may be the shared idle values.
TimeState& Writable() { return Runtime::Require().time(); }
float F(double value) { return static_cast<float>(value); }
} // namespace

float Time::deltaTime() {
    const auto& s = State();
    return F(s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::fixedDeltaTime() { return F(State().fixedDeltaTime); }
void Time::set_fixedDeltaTime(float value) {
    // Written as a negated comparison so that NaN is rejected too; value <= 0 would let it
    // through.
    if (!(value > 0.0f)) throw ArgumentOutOfRangeError("value", "The fixed time step must be positive.");
    Writable().fixedDeltaTime = value;
}
float Time::maximumDeltaTime() { return F(State().maximumDeltaTime); }
void Time::set_maximumDeltaTime(float value) {
    if (!(value > 0.0f)) throw ArgumentOutOfRangeError("value", "The maximum time step must be positive.");
    Writable().maximumDeltaTime = value;
}
float Time::timeScale() { return F(State().timeScale); }
void Time::set_timeScale(float value) {
    // NaN fails both comparisons and is refused here as well. Zero is allowed and stops game time.
    if (!(value >= 0.0f && value <= 100.0f))
        throw ArgumentOutOfRangeError("value", "Time.timeScale is out of range. Needs to be between 0 and 100.");
    Writable().timeScale = value;
}
float Time::unscaledDeltaTime() {
    const auto& s = State();
    return F(s.inFixedTimeStep ? s.fixedUnscaledDeltaTime : s.unscaledDeltaTime);
}
float Time::fixedUnscaledDeltaTime() { return F(State().fixedUnscaledDeltaTime); }
double Time::realtimeSinceStartupAsDouble() { return State().realtime; }
int32_t Time::frameCount() { return State().frameCount; }
float Time::fixedTime() { return F(State().fixedTime); }
float Time::fixedUnscaledTime() { return F(State().fixedUnscaledTime); }
// Subtracts in double and narrows afterwards, which keeps small differences exact late in a long
// session. Inside the fixed phase the minuend is the fixed time.
float Time::timeSinceLevelLoad() { return F(timeAsDouble() - State().levelLoadTime); }
int32_t Time::captureFramerate() { return State().captureFramerate; }
// Negative rates are stored as 0, which means off, instead of throwing.
void Time::set_captureFramerate(int32_t value) { Writable().captureFramerate = value < 0 ? 0 : value; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }
float Time::smoothDeltaTime() { return F(State().smoothDeltaTime); }

} // namespace engine
