#pragma once
// The clocks of one runtime, advanced by the frame loop and read through Time.

#include <cstdint>

namespace engine {

/// Where real time comes from: a set step per frame (tests, headless runs, replays) or the wall clock.
enum class ClockMode : uint8_t { Stepped, Wall };

struct TimeState {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    double fixedUnscaledTime = 0.0;
    double fixedUnscaledDeltaTime = 0.02;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1.0;
    double levelLoadTime = 0.0;
    double smoothDeltaTime = 0.0;
    int32_t frameCount = 0;
    int32_t captureFramerate = 0;
    bool inFixedTimeStep = false;
    ClockMode clock = ClockMode::Stepped;
    /// Real seconds per frame on the stepped clock.
    double frameTime = 1.0 / 60.0;
};

} // namespace engine
