#pragma once
// Decodes PNG files in tests, so what a test checks is the file the engine wrote.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color32.h"

namespace engine::testing {

struct PngImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color32> pixels;  // rows from the top, as stored in the file

    /// The pixel at (x, y) counted from the bottom-left, as textures count.
    Color32 At(int32_t x, int32_t y) const {
        return pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    /// The file decoded to RGBA, or none when libpng refuses it.
    static std::optional<PngImage> Decode(const std::vector<uint8_t>& file);
};

} // namespace engine::testing
