#pragma once
// Random signs, angle interpolation, an ease curve, fractal noise and walks around grid borders.

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace skarvel {

struct RandomUtil {
    /// 1 when the engine's random value is above 0.5, else -1.
    static int32_t Sign();
    /// From a towards b in radians the shorter way round, t limited to 0..1; the result is not wrapped.
    static float LerpAngleRadians(float a, float b, float t);
    /// 0 at t <= 0, 1 at t >= 1, flat at both ends.
    static float CosineEase(float t);
    /// Perlin octaves of doubling frequency and persistence-scaled weight, divided by the weight sum.
    static float FractalNoise(float x, float y, int32_t octaves, float persistence);
    /// The index-th cell (x, y) of a walk round the border of a width by height grid.
    static std::array<int32_t, 2> PerimeterCell(int32_t width, int32_t height, int32_t index);
    /// The foot of point on the plane through planePoint with the given normal.
    static engine::Vector3 ProjectOnPlane(const engine::Vector3& point, const engine::Vector3& normal,
                                          const engine::Vector3& planePoint);
};

} // namespace skarvel
