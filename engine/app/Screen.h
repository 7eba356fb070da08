#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/Resolution.h"
#include "engine/app/ScreenOrientation.h"

namespace engine {

/// The display, as the engine reports it; headless, its facts come from the project settings.
class Screen {
public:
    /// Width of the game's window in pixels.
    static int32_t width();
    /// Height of the game's window in pixels.
    static int32_t height();
    /// Pixels per inch of the display.
    static float dpi();
    static void set_dpi(float value);
    /// The display's modes.
    static std::vector<Resolution> resolutions();
    static void set_resolutions(std::vector<Resolution> value);
    /// The display's current mode.
    static Resolution currentResolution();
    /// Seconds before the screen dims, or SleepTimeout::NeverSleep / SystemSetting.
    static int32_t sleepTimeout();
    static void set_sleepTimeout(int32_t value);
    /// How the screen is held.
    static ScreenOrientation orientation();
    static void set_orientation(ScreenOrientation value);
    /// Whether the game runs full screen.
    static bool fullScreen();
    /// Sets the window (and the current mode) to width × height.
    static void SetResolution(int32_t width, int32_t height, bool fullscreen = false, int32_t preferredRefreshRate = 0);
};

} // namespace engine
