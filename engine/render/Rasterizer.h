#pragma once
// Draws triangles into a render texture's buffers on the CPU: clipped against the
// near and far planes, depth-tested (nearer wins, ties keep the first), unlit in
// one colour times an optional texture. Both windings are drawn.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

/// Texels copied from a texture for sampling, with the material's placement of it.
struct TexelSource {
    const Color* texels = nullptr;  // rows from the bottom: the texture's own, or copied
    std::vector<Color> copied;
    int32_t width = 0;
    int32_t height = 0;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset;

    /// The texel nearest to (u, v) after scale, offset and wrapping.
    Color Sample(float u, float v) const;
};

class Rasterizer {
public:
    /// Draws into the surface, limited to the pixel rectangle [x0, x1) x [y0, y1) (the viewport).
    Rasterizer(const RenderTexture::Surface& surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

    /// The triangles (index triples) of positions through the object-to-clip matrix; uv may be empty
    /// and texture null, else every texel is the colour times the sampled texel.
    void DrawTriangles(const Matrix4x4& objectToClip, const std::vector<Vector3>& positions,
                       const std::vector<Vector2>& uv, const std::vector<int32_t>& triangles, const Color& colour,
                       const TexelSource* texture);

private:
    struct ClipVertex {
        float x, y, z, w, u, v;
    };
    struct ScreenVertex {
        float x, y, depth, invW, uOverW, vOverW;
    };

    void DrawClipped(const ClipVertex* polygon, int count, const Color& colour, const TexelSource* texture);
    void Fill(ScreenVertex a, ScreenVertex b, ScreenVertex c, const Color& colour, const TexelSource* texture);
    ScreenVertex ToScreen(const ClipVertex& v) const;

    RenderTexture::Surface surface_;
    int32_t x0_, y0_, x1_, y1_;
};

} // namespace engine
