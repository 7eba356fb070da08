#pragma once
// Classic gradient noise in one, two and three dimensions over 256-entry tables,
// repeating with period 256 along each axis. The tables are drawn once, from a
// generator seeded by the engine's random numbers, so a seeded run repeats.

#include <array>
#include <cstdint>

namespace skarvel {

class PerlinNoise {
public:
    static constexpr int32_t TableSize = 256;
    static constexpr int32_t EntryCount = 2 * TableSize + 2;

    /// A permutation of 0..255 in entries 0..255, repeated from 256 on.
    std::array<int32_t, EntryCount> Permutation{};
    std::array<std::array<float, 3>, EntryCount> Gradients3{};
    std::array<std::array<float, 2>, EntryCount> Gradients2{};
    std::array<float, EntryCount> Gradients1{};

    PerlinNoise();

    float Noise1(float x) const;
    /// 0 on every lattice point.
    float Noise2(float x, float y) const;
    float Noise3(float x, float y, float z) const;
};

} // namespace skarvel
