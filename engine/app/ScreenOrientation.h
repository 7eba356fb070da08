#pragma once

#include <cstdint>

namespace engine {

/// How the screen is held, with the engine's values.
enum class ScreenOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

/// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;     ///< the screen never dims
    static constexpr int32_t SystemSetting = -2;  ///< the device's own setting
};

} // namespace engine
