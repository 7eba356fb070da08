#pragma once
// The screen of the headless device: a size in pixels and a density. The player
// sets them from its settings; tests set them directly.

#include <cstdint>

namespace engine {

class Screen {
public:
    /// Width of the screen in pixels (1920 by default).
    static int32_t width();
    /// Height of the screen in pixels (1080 by default).
    static int32_t height();
    /// Pixels per inch the device reports; 0 when it reports none (the headless default).
    static float dpi();
    /// Sets the screen size; sizes below 1 are refused with an ArgumentOutOfRangeError.
    static void SetResolution(int32_t width, int32_t height, bool fullscreen = false);
    /// Sets the density the device reports (0 or less: none).
    static void set_dpi(float value);
    /// Whether the game runs full screen.
    static bool fullScreen();
};

} // namespace engine
