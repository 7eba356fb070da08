#pragma once
// Texture pixels to image files.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ImageConversion {
public:
    /// The texture as a PNG file (8 bits a channel; RGB for formats without alpha, else RGBA); empty when
    /// the texture is missing or not readable, with the engine's error.
    static std::vector<uint8_t> EncodeToPNG(const Ref<Texture2D>& texture);
};

} // namespace engine
