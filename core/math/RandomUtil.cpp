/*
 * Stateless maths helpers that don't call one another; apart from Sign, which draws from the
 * engine's random generator, their results depend on the arguments alone.
 */
#include "core/math/RandomUtil.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace skarvel {

using engine::Mathf;

int32_t RandomUtil::Sign() { return engine::Random::value() > 0.5f ? 1 : -1; }

float RandomUtil::LerpAngleRadians(float a, float b, float t) {
    // Repeat brings the difference into 0 to 2 pi, and the next line turns anything above pi into
    // the shorter negative turn: a = 0.1 and b = 6.2 give 6.1, then about -0.18.
    float delta = Mathf::Repeat(b - a, 2.0f * Mathf::PI);
    if (delta > Mathf::PI) delta -= 2.0f * Mathf::PI;
    return a + delta * Mathf::Clamp01(t);
}

float RandomUtil::CosineEase(float t) { return (1.0f - Mathf::Cos(Mathf::PI * Mathf::Clamp01(t))) / 2.0f; }

float RandomUtil::FractalNoise(float x, float y, int32_t octaves, float persistence) {
    float sum = Mathf::PerlinNoise(x, y);
    if (octaves < 2) return sum;
    float frequency = 1.0f;
    float amplitude = 1.0f;
    float total = 1.0f;
    for (int32_t octave = 1; octave < octaves; ++octave) {
        frequency *= 2.0f;
        amplitude *= persistence;
        total += amplitude;
        sum += amplitude * Mathf::PerlinNoise(frequency * x, frequency * y);
    }
    // Three octaves at persistence 0.5 weigh 1, 0.5 and 0.25, so dividing by 1.75 brings the sum
    // back to the range of one octave.
    return sum / total;
}

std::array<int32_t, 2> RandomUtil::PerimeterCell(int32_t width, int32_t height, int32_t index) {
    const int32_t border = 2 * width + 2 * height - 4;
    // A 1 by 1 grid has a border of 0, which must not reach the modulo; index 0 then falls through
    // to {0, 0}.
    if (border != 0) index %= border; // keeps the sign of index
    // Each side leaves its last corner to the next one, so no cell is counted twice: 4 by 3 has 10
    // cells, with index 3 at (3, 0), 5 at (3, 2) and 8 at (0, 2).
    if (index < width - 1) return {index, 0};
    if (index < width + height - 2) return {width - 1, index - width + 1};
    if (index < 2 * width + height - 3) return {2 * width + height - 3 - index, height - 1};
    return {0, border - index};
}

engine::Vector3 RandomUtil::ProjectOnPlane(const engine::Vector3& point, const engine::Vector3& normal,
                                           const engine::Vector3& planePoint) {
    return point - engine::Vector3::Project(point - planePoint, normal);
}

} // namespace skarvel
