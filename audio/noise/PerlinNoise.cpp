/*
 * Gradient noise in one, two and three dimensions over a lattice that repeats every 256 units. The
 * constructor fills the random gradients and a shuffled index table once; the noise methods only
 * read them. Each method finds the cell around the point, takes the dot product of every corner's
 * gradient with the offset from that corner, and blends the results with a smooth curve.
 */
#include "audio/noise/PerlinNoise.h"

#include <cmath>
#include <utility>

#include "engine/math/Random.h"

namespace skarvel {

namespace {

// One coordinate's cell: the two lattice indices and the offsets from each corner.
struct Lattice {
    // Both indices lie in 0 to 255; b1 wraps to 0 when b0 is 255.
    int32_t b0;
    int32_t b1;
    // r0 runs from 0 up to but not including 1, and r1 is r0 - 1, so it is negative.
    float r0;
    float r1;
};

Lattice Setup(float v) {
    // The shift keeps moderately negative coordinates on the same truncation as positive ones.
    const float t = v + 4096.0f;
    // The cast equals a floor only while t is not negative, so v must be at least -4096. For
    // -0.25, t is 4095.75: corners 255 and 0, offsets 0.75 and -0.25. As 4096 is a multiple of
    // 256, the shift leaves the masked index unchanged.
    const auto n = static_cast<int32_t>(t);
    const float r0 = t - static_cast<float>(n);
    return {n & 255, (n + 1) & 255, r0, r0 - 1.0f};
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
// without a kink.
float Fade(float t) { return t * t * (3.0f - 2.0f * t); }
// The blend factor comes first, before the two ends.
float Lerp(float t, float a, float b) { return a + t * (b - a); }

// Keeps the direction and makes the length 1: {0.3, 0.4} has length 0.5 and becomes {0.6, 0.8}.
template <std::size_t N>
void Normalise(std::array<float, N>& v) {
    float squared = 0.0f;
    for (float c : v) squared += c * c;
    const float length = std::sqrt(squared);
    for (float& c : v) c /= length;
}

} // namespace

PerlinNoise::PerlinNoise() {
    // Only the seed is drawn from the shared random state; the tables then use a local one, and
    // their contents depend on the order of the draws below.
    engine::Random::State state =
        engine::Random::StateFromSeed(static_cast<int32_t>(engine::Random::NextBits(engine::Random::CurrentState())));
    // Both bounds are powers of two, so the low bits are an unbiased draw.
    const auto draw = [&state](uint32_t bound) { return static_cast<int32_t>(engine::Random::NextBits(state) % bound); };
    // Draws of 0 to 511 become steps of 1/256 from -1 to 255/256.
    const auto gradient = [&draw] { return static_cast<float>(draw(512) - 256) / 256.0f; };

    for (int32_t i = 0; i < TableSize; ++i) {
        Permutation[i] = i;
        Gradients1[i] = gradient();
        for (float& c : Gradients2[i]) c = gradient();
        Normalise(Gradients2[i]);
        for (float& c : Gradients3[i]) c = gradient();
        Normalise(Gradients3[i]);
    }
    // Entries are only swapped, so each index still occurs exactly once.
    for (int32_t i = TableSize - 1; i > 0; --i) std::swap(Permutation[i], Permutation[draw(256)]);
    // Repeats the start of the tables behind their end, so the sum of an entry and a lattice
    // index, up to 255 + 255, needs no second wrap.
    for (int32_t i = 0; i < TableSize + 2; ++i) {
        Permutation[TableSize + i] = Permutation[i];
        Gradients1[TableSize + i] = Gradients1[i];
        Gradients2[TableSize + i] = Gradients2[i];
        Gradients3[TableSize + i] = Gradients3[i];
    }
}

// At whole coordinates r0 and the blend are both 0, so the result is 0.
float PerlinNoise::Noise1(float x) const {
    const Lattice lx = Setup(x);
    const float u = lx.r0 * Gradients1[Permutation[lx.b0]];
    const float v = lx.r1 * Gradients1[Permutation[lx.b1]];
    return Lerp(Fade(lx.r0), u, v);
}

float PerlinNoise::Noise2(float x, float y) const {
    const Lattice lx = Setup(x);
    const Lattice ly = Setup(y);
    const int32_t i = Permutation[lx.b0];
    const int32_t j = Permutation[lx.b1];
    const auto at = [this](int32_t b, float rx, float ry) { return rx * Gradients2[b][0] + ry * Gradients2[b][1]; };
    const float sx = Fade(lx.r0);
    // a blends along x on the cell's lower y edge and b on the upper one; the last step blends the
    // two along y.
    const float a = Lerp(sx, at(Permutation[i + ly.b0], lx.r0, ly.r0), at(Permutation[j + ly.b0], lx.r1, ly.r0));
    const float b = Lerp(sx, at(Permutation[i + ly.b1], lx.r0, ly.r1), at(Permutation[j + ly.b1], lx.r1, ly.r1));
    return Lerp(Fade(ly.r0), a, b);
}

float PerlinNoise::Noise3(float x, float y, float z) const {
    const Lattice lx = Setup(x);
    const Lattice ly = Setup(y);
    const Lattice lz = Setup(z);
    const int32_t i = Permutation[lx.b0];
    const int32_t j = Permutation[lx.b1];
    const int32_t b00 = Permutation[i + ly.b0];
    const int32_t b10 = Permutation[j + ly.b0];
    const int32_t b01 = Permutation[i + ly.b1];
    const int32_t b11 = Permutation[j + ly.b1];
    // The corner index is a permutation entry plus the z index, not permuted again, so it can pass
    // 255 and needs the repeated part of Gradients3.
    const auto at = [this](int32_t c, float rx, float ry, float rz) {
        return rx * Gradients3[c][0] + ry * Gradients3[c][1] + rz * Gradients3[c][2];
    };
    const float sx = Fade(lx.r0);
    const float sy = Fade(ly.r0);
    // Blends the four corners of one z face, first along x, then along y; rz is the offset from
    // that face.
    const auto layer = [&](int32_t bz, float rz) {
        return Lerp(sy, Lerp(sx, at(b00 + bz, lx.r0, ly.r0, rz), at(b10 + bz, lx.r1, ly.r0, rz)),
                    Lerp(sx, at(b01 + bz, lx.r0, ly.r1, rz), at(b11 + bz, lx.r1, ly.r1, rz)));
    };
    return Lerp(Fade(lz.r0), layer(lz.b0, lz.r0), layer(lz.b1, lz.r1));
}

} // namespace skarvel
