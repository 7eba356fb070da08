#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A screen mode: size in pixels and refresh rate.
struct Resolution {
    int32_t width = 0;        ///< horizontal pixels
    int32_t height = 0;       ///< vertical pixels
    int32_t refreshRate = 0;  ///< frames per second, 0 when unknown

    /// "1920 x 1080 @ 60Hz", as the engine prints a resolution.
    std::string ToString() const {
        return std::to_string(width) + " x " + std::to_string(height) + " @ " + std::to_string(refreshRate) + "Hz";
    }
    bool operator==(const Resolution&) const = default;
};

} // namespace engine
