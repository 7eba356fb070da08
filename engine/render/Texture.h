#pragma once
// Base of the engine's textures: a size in pixels and the sampling settings.

#include <cstdint>

#include "engine/object/Object.h"

namespace engine {

/// How a texture is sampled between texels.
enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
/// What a texture shows outside 0..1.
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture : public Object {
public:
    /// Width in pixels.
    virtual int32_t width() const;
    /// Height in pixels.
    virtual int32_t height() const;
    /// Sampling between texels.
    FilterMode filterMode() const { return filterMode_; }
    void set_filterMode(FilterMode value) { filterMode_ = value; }
    /// Sampling outside the texture.
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(TextureWrapMode value) { wrapMode_ = value; }

protected:
    Texture(int32_t width, int32_t height);
    /// Throws ArgumentError unless both sizes are within what the engine allocates.
    static void CheckSize(int32_t width, int32_t height);

    int32_t width_;
    int32_t height_;

private:
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

} // namespace engine
