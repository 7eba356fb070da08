/*
 * Draws triangles in software into a surface's colour and depth arrays, in one colour or with a
 * texture tinted by it. DrawTriangles takes the corners to clip space, DrawClipped cuts them to
 * the kept planes and splits the result into triangles, ToScreen divides by w, and Fill writes the
 * pixels row by row. The rectangle given to the constructor serves as both the viewport and the
 * limit for writes. A pixel is written only when its depth is smaller than the stored one, so the
 * depth array must hold far values before the first draw.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr int kMaxPolygon = 16;  // a triangle clipped by seven planes has at most ten corners
// Smallest w kept by clipping, so the division by w in ToScreen stays finite and does not flip
// signs.
constexpr float kMinW = 1e-6f;
// Sides of the guard band in viewports: triangles reaching past it are clipped, so screen
// coordinates stay small enough for exact edge functions.
constexpr float kGuard = 4.0f;

// A float pixel coordinate limited to [low, high] before it becomes an integer (huge values would overflow).
int32_t ClampToInt(float value, int32_t low, int32_t high) {
    if (!(value >= static_cast<float>(low))) return low;  // also NaN
    if (value >= static_cast<float>(high)) return high;
    return static_cast<int32_t>(value);
}

int32_t WrapIndex(float coordinate, int32_t size, TextureWrapMode wrap) {
    constexpr int32_t kFar = 1 << 30;
    auto index = ClampToInt(std::floor(coordinate * static_cast<float>(size)), -kFar, kFar);
    if (wrap == TextureWrapMode::Clamp) return std::clamp(index, 0, size - 1);
    index %= size;
    // The remainder takes the sign of the dividend in C++, so negative indices need one size
    // added.
    return index < 0 ? index + size : index;
}

// Signed distances of a clip-space vertex to the planes kept: in front of the near plane,
// behind the far plane and at positive w.
float NearDistance(const float* v) { return v[2] + v[3]; }
float FarDistance(const float* v) { return v[3] - v[2]; }
float WDistance(const float* v) { return v[3] - kMinW; }
// At w = 2 the side planes keep x from -8 to 8, four times the visible half-width.
float LeftDistance(const float* v) { return v[0] + kGuard * v[3]; }
float RightDistance(const float* v) { return kGuard * v[3] - v[0]; }
float BottomDistance(const float* v) { return v[1] + kGuard * v[3]; }
float TopDistance(const float* v) { return kGuard * v[3] - v[1]; }

using Distance = float (*)(const float*);
constexpr Distance kPlanes[] = {WDistance, NearDistance, FarDistance, LeftDistance, RightDistance, BottomDistance,
                                TopDistance};

// Cuts a convex polygon by one plane, walking its edges from a to b: a corner inside is kept, and
// an edge that changes sides adds the crossing point. The distance functions read through &a.x, so
// x, y, z and w must stay adjacent floats in that order.
template <class V>
int ClipAgainst(const V* in, int count, V* out, Distance distance) {
    int written = 0;
    for (int i = 0; i < count; ++i) {
        // Only float noise or NaN corners can grow a polygon this far: drop it.
        if (written + 2 > kMaxPolygon) return 0;
        const V& a = in[i];
        const V& b = in[(i + 1) % count];
        const float da = distance(&a.x);
        const float db = distance(&b.x);
        if (da >= 0.0f) out[written++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // Distances 1 and -3 give t = 0.25. The signs differ here, so the divisor is not zero.
            // Texture coordinates can be blended linearly because w has not been divided out yet.
            const float t = da / (da - db);
            out[written++] = V{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                               a.w + (b.w - a.w) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
        }
    }
    return written;
}

// Top-left rule on a y-up raster with counter-clockwise corners: edges going down are left
// edges, horizontal edges going left are top edges; pixels exactly on them are covered.
bool IsTopLeft(float dx, float dy) { return dy < 0.0f || (dy == 0.0f && dx < 0.0f); }
// A pixel centre exactly on an edge shared by two triangles has weight zero in both. The edge runs
// in opposite directions in them, so one draws the pixel and the other leaves it.
bool Covers(float weight, bool topLeft) { return weight > 0.0f || (weight == 0.0f && topLeft); }
} // namespace

// Picks the nearest texel without filtering: with width 4, u = 0.6 falls on column 2. Without
// texels it returns white, which leaves the tint colour unchanged.
Color TexelSource::Sample(float u, float v) const {
    if (width <= 0 || height <= 0) return Color::white();
    const int32_t x = WrapIndex(u * scale.x + offset.x, width, wrap);
    const int32_t y = WrapIndex(v * scale.y + offset.y, height, wrap);
    return texels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

// The upper limits are clamped from the stored lower ones, so x0_ and y0_ must be declared before
// x1_ and y1_. A reversed range becomes empty: on a width of 100, x0 = 80 and x1 = 50 give 80 to
// 80.
Rasterizer::Rasterizer(const RenderTexture::Surface& surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    : surface_(surface),
      x0_(std::clamp(x0, 0, surface.width)),
      y0_(std::clamp(y0, 0, surface.height)),
      x1_(std::clamp(x1, x0_, surface.width)),
      y1_(std::clamp(y1, y0_, surface.height)) {}

void Rasterizer::DrawTriangles(const Matrix4x4& objectToClip, const std::vector<Vector3>& positions,
                               const std::vector<Vector2>& uv, const std::vector<int32_t>& triangles,
                               const Color& colour, const TexelSource* texture) {
    if (x0_ >= x1_ || y0_ >= y1_) return;
    // A texture whose coordinates do not match the positions in number is ignored, and the
    // triangles are drawn in plain colour.
    const bool hasUv = texture && uv.size() == positions.size();
    const auto count = static_cast<int32_t>(positions.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        ClipVertex polygon[3];
        bool valid = true;
        for (int corner = 0; corner < 3; ++corner) {
            const int32_t index = triangles[i + static_cast<size_t>(corner)];
            // A bad index skips only its own triangle.
            if (index < 0 || index >= count) {
                valid = false;
                break;
            }
            const Vector3& p = positions[static_cast<size_t>(index)];
            const Vector4 clip = objectToClip * Vector4(p.x, p.y, p.z, 1.0f);
            const Vector2 st = hasUv ? uv[static_cast<size_t>(index)] : Vector2();
            polygon[corner] = ClipVertex{clip.x, clip.y, clip.z, clip.w, st.x, st.y};
        }
        if (valid) DrawClipped(polygon, 3, colour, hasUv ? texture : nullptr);
    }
}

void Rasterizer::DrawClipped(const ClipVertex* polygon, int count, const Color& colour, const TexelSource* texture) {
    // Most triangles lie wholly between the planes: no copies for them.
    bool inside = true;
    for (int i = 0; i < count && inside; ++i)
        for (Distance plane : kPlanes) inside = inside && plane(&polygon[i].x) >= 0.0f;
    // ClipAgainst cannot write into the array it reads, so the two buffers take turns as input and
    // output.
    ClipVertex buffers[2][kMaxPolygon];
    const ClipVertex* kept = polygon;
    if (!inside) {
        int next = 0;
        for (Distance plane : kPlanes) {
            if (count < 3) return;
            count = ClipAgainst(kept, count, buffers[next], plane);
            kept = buffers[next];
            next ^= 1;
        }
    }
    if (count < 3) return;
    const ScreenVertex origin = ToScreen(kept[0]);
    // The clipped polygon is convex, so a fan from its first corner covers it: five corners give
    // three triangles.
    for (int i = 1; i + 1 < count; ++i) Fill(origin, ToScreen(kept[i]), ToScreen(kept[i + 1]), colour, texture);
}

// Maps -1 to 1 onto the rectangle, so x / w = 0.5 in a 200 pixel wide one starting at 0 lands at
// 150. Depth becomes 0 at the near plane and 1 at the far plane. 1/w, u/w and v/w are stored
// because, unlike u and v, they change linearly across the screen.
Rasterizer::ScreenVertex Rasterizer::ToScreen(const ClipVertex& v) const {
    const float invW = 1.0f / v.w;
    const float width = static_cast<float>(x1_ - x0_);
    const float height = static_cast<float>(y1_ - y0_);
    return ScreenVertex{static_cast<float>(x0_) + (v.x * invW + 1.0f) * 0.5f * width,
                        static_cast<float>(y0_) + (v.y * invW + 1.0f) * 0.5f * height,
                        std::clamp((v.z * invW + 1.0f) * 0.5f, 0.0f, 1.0f),
                        invW,
                        v.u * invW,
                        v.v * invW};
}

void Rasterizer::Fill(ScreenVertex a, ScreenVertex b, ScreenVertex c, const Color& colour,
                      const TexelSource* texture) {
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Zero area would make the inverse below infinite; the finite test also catches NaN.
    if (!(area != 0.0f) || !std::isfinite(area)) return;
    // Swapping two corners makes the winding counter-clockwise, so inside weights are positive.
    // Triangles facing either way are drawn.
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    // The pixel box is half open: columns minX to maxX - 1, within the rectangle.
    const int32_t minX = ClampToInt(std::floor(std::min({a.x, b.x, c.x})), x0_, x1_);
    const int32_t maxX = ClampToInt(std::ceil(std::max({a.x, b.x, c.x})), x0_, x1_);
    const int32_t minY = ClampToInt(std::floor(std::min({a.y, b.y, c.y})), y0_, y1_);
    const int32_t maxY = ClampToInt(std::ceil(std::max({a.y, b.y, c.y})), y0_, y1_);
    if (minX >= maxX || minY >= maxY) return;

    // Edge functions: weight of a corner = the doubled area of the triangle the pixel makes with the opposite edge.
    struct Edge {
        // The origin is the weight at pixel position (0, 0). An edge from (0, 0) to (4, 0) has
        // stepX 0 and stepY 4, so a point at y = 2.5 weighs 10.
        float stepX, stepY, origin;
        bool topLeft;
    };
    auto edge = [](const ScreenVertex& from, const ScreenVertex& to) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        // weight(p) = dx * (p.y - from.y) - dy * (p.x - from.x)
        return Edge{-dy, dx, dy * from.x - dx * from.y, IsTopLeft(dx, dy)};
    };
    // Each edge lies opposite the corner it is named for, so its weight is the full doubled area
    // at that corner and zero along the edge.
    const Edge ea = edge(b, c), eb = edge(c, a), ec = edge(a, b);
    const float inverseArea = 1.0f / area;
    const Color32 fill32(colour);
    const auto stride = static_cast<size_t>(surface_.width);
    const int32_t last = maxX - minX - 1;
    const float depthStep = (ea.stepX * a.depth + eb.stepX * b.depth + ec.stepX * c.depth) * inverseArea;
    for (int32_t y = minY; y < maxY; ++y) {
        // Coverage is tested at pixel centres, hence the half.
        const float py = static_cast<float>(y) + 0.5f;
        const float px0 = static_cast<float>(minX) + 0.5f;
        const float wa = ea.origin + ea.stepY * py + ea.stepX * px0;
        const float wb = eb.origin + eb.stepY * py + eb.stepX * px0;
        const float wc = ec.origin + ec.stepY * py + ec.stepX * px0;
        auto covered = [&](int32_t k) {
            const auto fk = static_cast<float>(k);
            return Covers(wa + ea.stepX * fk, ea.topLeft) && Covers(wb + eb.stepX * fk, eb.topLeft) &&
                   Covers(wc + ec.stepX * fk, ec.topLeft);
        };
        // The row's covered pixels are one run (the triangle is convex): solve each edge for its end,
        // then settle the ends with the exact test.
        float low = 0.0f, high = static_cast<float>(last);
        bool empty = false;
        for (const auto& [w, e] : {std::pair{wa, ea}, std::pair{wb, eb}, std::pair{wc, ec}}) {
            // A weight of -3 rising by 2 a pixel crosses zero at 1.5, so the run starts at 2. A
            // weight of 5 falling by 2 crosses at 2.5, so it ends at 2. A horizontal edge has no
            // crossing and takes or rejects the whole row.
            if (e.stepX > 0.0f) low = std::max(low, std::ceil(-w / e.stepX));
            else if (e.stepX < 0.0f) high = std::min(high, std::floor(-w / e.stepX));
            else if (!Covers(w, e.topLeft)) empty = true;
        }
        // The divisions above round, so a row is dropped only when its ends clearly cross. The
        // ends are then widened by one pixel and drawn in by the exact test.
        if (empty || !(low <= high + 2.0f)) continue;
        int32_t from = ClampToInt(low - 1.0f, 0, last);
        int32_t to = ClampToInt(high + 1.0f, 0, last);
        while (from <= to && !covered(from)) ++from;
        while (to >= from && !covered(to)) --to;
        if (from > to) continue;

        // Both row pointers start at minX, so k indexes them and the edge weights alike.
        Color32* colourRow = surface_.colour + static_cast<size_t>(y) * stride + minX;
        float* depthRow = surface_.depth + static_cast<size_t>(y) * stride + minX;
        const float depthRowStart = (wa * a.depth + wb * b.depth + wc * c.depth) * inverseArea;
        if (!texture) {
            float depth = depthRowStart + depthStep * static_cast<float>(from);
            for (int32_t k = from; k <= to; ++k, depth += depthStep) {
                // The test is strict, so at equal depth the pixel drawn first stays; a NaN depth
                // is skipped too.
                if (!(depth < depthRow[k])) continue;
                depthRow[k] = depth;
                colourRow[k] = fill32;
            }
            continue;
        }
        for (int32_t k = from; k <= to; ++k) {
            const float depth = depthRowStart + depthStep * static_cast<float>(k);
            if (!(depth < depthRow[k])) continue;
            depthRow[k] = depth;
            // Perspective-correct texture coordinates.
            const auto fk = static_cast<float>(k);
            // Dividing by the doubled area turns the weights into shares that add up to 1, apart
            // from rounding.
            const float la = (wa + ea.stepX * fk) * inverseArea;
            const float lb = (wb + eb.stepX * fk) * inverseArea;
            const float lc = (wc + ec.stepX * fk) * inverseArea;
            const float invW = la * a.invW + lb * b.invW + lc * c.invW;
            // Halfway between corners with w 1 and 3 and u 0 and 1, u/w averages 1/6 and 1/w
            // averages 2/3, so u is 0.25 rather than 0.5.
            const float u = (la * a.uOverW + lb * b.uOverW + lc * c.uOverW) / invW;
            const float v = (la * a.vOverW + lb * b.vOverW + lc * c.vOverW) / invW;
            // The result replaces the stored pixel without blending, whatever its alpha.
            colourRow[k] = Color32(colour * texture->Sample(u, v));
        }
    }
}

} // namespace engine
