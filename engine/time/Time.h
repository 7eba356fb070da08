#pragma once
// The engine's clocks, as game code reads them. Inside the fixed phase (FixedUpdate,
// physics callbacks, routines resumed after the step) deltaTime is the fixed step,
// time the fixed-step time, and the unscaled clocks their fixed-step values.

#include <cstdint>

#include "engine/time/TimeState.h"

namespace engine {

namespace detail {
// The clocks Time reads: the running runtime's, or these start values without one. Read inline because
// tweens and other per-object steps read a clock once per object per frame.
inline const TimeState idleClocks{};
inline const TimeState* activeClocks = &idleClocks;
} // namespace detail

class Time {
public:
    /// Scaled game time in seconds at the start of the frame (the fixed time inside the fixed phase).
    static float time() { return static_cast<float>(timeAsDouble()); }
    /// The same in double precision, for the engine's own comparisons.
    static double timeAsDouble() {
        const TimeState& s = *detail::activeClocks;
        return s.inFixedTimeStep ? s.fixedTime : s.time;
    }
    /// Scaled seconds since the last frame (the fixed step inside the fixed phase).
    static float deltaTime();
    /// Seconds between fixed steps (0.02 by default).
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float value);
    /// The most deltaTime can be in one frame (1/3 s by default).
    static float maximumDeltaTime();
    static void set_maximumDeltaTime(float value);
    /// How fast game time runs: 0 stops it, 1 is real time.
    static float timeScale();
    static void set_timeScale(float value);
    /// Game time without the time scale (the latest fixed step's inside the fixed phase).
    static float unscaledTime() {
        const TimeState& s = *detail::activeClocks;
        return static_cast<float>(s.inFixedTimeStep ? s.fixedUnscaledTime : s.unscaledTime);
    }
    /// Frame time without the time scale.
    static float unscaledDeltaTime();
    /// Fixed step without the time scale.
    static float fixedUnscaledDeltaTime();
    /// Real seconds since the runtime started.
    static float realtimeSinceStartup() { return static_cast<float>(detail::activeClocks->realtime); }
    /// The same in double precision.
    static double realtimeSinceStartupAsDouble();
    /// Frames begun since start.
    static int32_t frameCount();
    /// The time of the latest fixed step.
    static float fixedTime();
    /// The latest fixed step's time without the time scale.
    static float fixedUnscaledTime();
    /// Scaled time since the last scene load.
    static float timeSinceLevelLoad();
    /// Frames per second of game time regardless of real time (0: off).
    static int32_t captureFramerate();
    static void set_captureFramerate(int32_t value);
    /// True inside the fixed phase.
    static bool inFixedTimeStep();
    /// deltaTime smoothed over recent frames.
    static float smoothDeltaTime();
};

} // namespace engine
