#pragma once
// A texture whose pixels code reads and writes. The pixel array is allocated on
// first access, so large textures that nobody reads cost no memory.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class Texture2D : public Texture {
public:
    /// A texture in RGBA32 with mip maps.
    Texture2D(int32_t width, int32_t height);
    /// A texture of a format, with or without mip maps.
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain);

    /// A new texture the engine keeps until destroyed.
    static Ref<Texture2D> Create(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32,
                                 bool mipChain = true);

    /// The pixel format.
    TextureFormat format() const { return format_; }
    /// Number of mip levels (1 without a mip chain).
    int32_t mipmapCount() const { return mipmapCount_; }
    /// How many times Apply uploaded the pixels.
    int32_t updateCount() const { return updateCount_; }

    /// The colour at a pixel, clamped into the texture.
    Color GetPixel(int32_t x, int32_t y) const;
    /// Sets a pixel (ignored outside the texture); visible to the device after Apply.
    void SetPixel(int32_t x, int32_t y, const Color& color);
    /// Every pixel, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    /// Sets every pixel; ArgumentError when the count is not width x height.
    void SetPixels(const std::vector<Color>& colors);
    /// Copies a pixel rectangle of the active render target (the screen when none) to (destX, destY).
    void ReadPixels(const Rect& source, int32_t destX, int32_t destY, bool recalculateMipMaps = true);
    /// The pixels as a PNG file (ImageConversion::EncodeToPNG).
    std::vector<uint8_t> EncodeToPNG();
    /// Uploads the changed pixels.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    /// Whether the pixels can still be read by code.
    bool isReadable() const { return readable_; }
    /// The stored pixels, rows from the bottom, without the copy GetPixels makes (for drawing).
    const std::vector<Color>& StoredPixels() const { return Pixels(); }

private:
    std::vector<Color>& Pixels() const;
    void CheckReadable() const;

    TextureFormat format_;
    int32_t mipmapCount_;
    int32_t updateCount_ = 0;
    bool readable_ = true;
    mutable std::vector<Color> pixels_;
};

} // namespace engine
