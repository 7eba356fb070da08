#pragma once
// A texture cameras render into: colour pixels and a depth buffer on the CPU,
// allocated when something first draws or clears, so unused targets cost no memory.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class RenderTexture : public Texture {
public:
    /// A render texture of the size, depth-buffer bits and format.
    RenderTexture(int32_t width, int32_t height, int32_t depth,
                  RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);

    /// A new render texture the engine keeps until destroyed.
    static Ref<RenderTexture> Create(int32_t width, int32_t height, int32_t depth,
                                     RenderTextureFormat format = RenderTextureFormat::Default,
                                     RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);

    /// A pooled render texture matching the description; give it back with ReleaseTemporary.
    static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBuffer = 0,
                                           RenderTextureFormat format = RenderTextureFormat::Default,
                                           RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                           int32_t antiAliasing = 1);
    /// Returns a texture from GetTemporary to the pool.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    /// The render target that ReadPixels reads and GL draws into; null for the screen.
    static Ref<RenderTexture> active();
    static void set_active(const Ref<RenderTexture>& value);

    /// Bits of the depth buffer (0, 16 or 24).
    int32_t depth() const { return depth_; }
    /// The pixel format.
    RenderTextureFormat format() const { return format_; }
    /// The colour space conversion.
    RenderTextureReadWrite readWrite() const { return readWrite_; }
    /// Samples per pixel (1, 2, 4 or 8).
    int32_t antiAliasing() const { return antiAliasing_; }
    void set_antiAliasing(int32_t value);
    /// Allocates the texture on the device; true when it exists afterwards.
    bool Create();
    /// Frees the device texture.
    void Release();
    /// Whether the device texture exists.
    bool IsCreated() const { return created_; }

    /// Fills every pixel with a colour and resets the depth buffer (a full clear).
    void Clear(const Color& color);
    /// Clears the pixel rectangle [x0, x1) x [y0, y1): its colour, its depth or both.
    void ClearRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool colour, bool depth, const Color& color);
    /// The colour of a pixel, clamped into the texture (clear black until something fills it).
    Color GetPixel(int32_t x, int32_t y) const;

    /// The buffers a rasteriser draws into: 8 bits a channel (as the default format stores them), rows
    /// from the bottom, depth in 0 (near) to 1 (far).
    struct Surface {
        Color32* colour;
        float* depth;
        int32_t width;
        int32_t height;
    };
    Surface Pixels();

private:
    int32_t depth_;
    RenderTextureFormat format_;
    RenderTextureReadWrite readWrite_;
    int32_t antiAliasing_ = 1;
    bool created_ = false;
    std::vector<Color32> colour_;
    std::vector<float> depthBuffer_;
};

} // namespace engine
