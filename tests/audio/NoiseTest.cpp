/*
 * Checks the noise tables, the fractal sums built on them and the motion noise shared by its
 * callers. Tables are drawn from the engine's random generator when a PerlinNoise is made, so
 * seeding comes before construction. The fractal tests hand in their own PerlinNoise and rebuild
 * the expected sum from the same object, which makes the results comparable whatever the tables
 * hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/noise/FractalNoise.h"
#include "audio/noise/NoiseMotion.h"
#include "audio/noise/PerlinNoise.h"
#include "engine/math/Random.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

class NoiseTest : public engine::testing::EngineTest {};

TEST_F(NoiseTest, Noise2IsZeroOnLatticePoints) {
    const PerlinNoise noise;
    // Negative coordinates and ones above 255 are included so that the wrap into the table is
    // covered as well as the plain range.
    for (const float x : {0.0f, 1.0f, 17.0f, -3.0f, 255.0f, 300.0f})
        for (const float y : {0.0f, 2.0f, -41.0f, 128.0f}) EXPECT_EQ(noise.Noise2(x, y), 0.0f) << x << ", " << y;
}

TEST_F(NoiseTest, RepeatsEvery256AndIsContinuousAcrossCells) {
    const PerlinNoise noise;
    // Binary fractions stay exact after the lattice shift, so a period away gives the same bits.
    for (const float x : {0.25f, 3.5f, 100.75f, -7.125f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(noise.Noise1(x), noise.Noise1(x + 256.0f));
        EXPECT_EQ(noise.Noise2(x, 1.5f), noise.Noise2(x + 256.0f, 1.5f));
        EXPECT_EQ(noise.Noise2(1.5f, x), noise.Noise2(1.5f, x + 256.0f));
        EXPECT_EQ(noise.Noise3(x, 0.5f, 2.25f), noise.Noise3(x, 0.5f, 2.25f + 256.0f));
    }
    // The two samples lie 0.002 apart, so smooth noise changes far less than 0.01 between them; a
    // larger difference means a seam. Cells 255 and 256 put that seam check on the table's wrap.
    constexpr float kStep = 1e-3f;
    for (const float cell : {1.0f, 2.0f, 255.0f, 256.0f}) {
        SCOPED_TRACE(cell);
        EXPECT_NEAR(noise.Noise1(cell - kStep), noise.Noise1(cell + kStep), 0.01f);
        EXPECT_NEAR(noise.Noise2(cell - kStep, 0.3f), noise.Noise2(cell + kStep, 0.3f), 0.01f);
        EXPECT_NEAR(noise.Noise3(0.7f, cell - kStep, 0.3f), noise.Noise3(0.7f, cell + kStep, 0.3f), 0.01f);
    }
}

TEST_F(NoiseTest, TheSameSeedGivesTheSameTables) {
    engine::Random::InitState(42);
    const PerlinNoise a;
    engine::Random::InitState(42);
    const PerlinNoise b;
    // Made without seeding again, so it continues the random sequence after b and gets different
    // tables.
    const PerlinNoise c;
    EXPECT_EQ(a.Permutation, b.Permutation);
    EXPECT_EQ(a.Gradients3, b.Gradients3);
    EXPECT_EQ(a.Noise2(0.3f, 0.6f), b.Noise2(0.3f, 0.6f));
    EXPECT_NE(a.Permutation, c.Permutation);
    // The tables repeat past TableSize, with two entries to spare, so a lookup of a neighbouring
    // cell can run over the end without wrapping its index.
    for (int32_t i = 0; i < PerlinNoise::TableSize + 2; ++i) {
        EXPECT_EQ(a.Permutation[i], a.Permutation[PerlinNoise::TableSize + i]);
        EXPECT_NEAR(std::hypot(a.Gradients2[i][0], a.Gradients2[i][1]), 1.0f, 1e-5f);
    }
}

// 8.36 octaves give eight whole ones and one weight more for the fraction, nine in all. Each
// weight is 2.04 to the power of -1.27, about 0.404, and doesn't shrink from octave to octave.
TEST_F(NoiseTest, EveryOctaveWeighsTheSame) {
    const FractalNoise fractal(1.27f, 2.04f, 8.36f);
    EXPECT_EQ(fractal.IntOctaves, 8);
    ASSERT_EQ(fractal.Exponents.size(), 9u);
    for (const float e : fractal.Exponents) EXPECT_NEAR(e, 0.404f, 5e-4f);
}

TEST_F(NoiseTest, LessThanOneOctaveReadsTheOnlyWeight) {
    auto noise = std::make_shared<PerlinNoise>();
    const FractalNoise fractal(1.27f, 2.04f, 0.5f, noise);
    ASSERT_EQ(fractal.Exponents.size(), 1u);
    const float e = fractal.Exponents[0];
    const float x = 0.3f;
    const float y = 0.7f;
    EXPECT_FLOAT_EQ(fractal.OctaveNoise(x, y), 0.5f * noise->Noise2(x, y) * e);
    // The first octave is added in full with the 0.58 offset even though there are no whole
    // octaves. The remaining half then weighs the next octave, at coordinates scaled by 2.04, with
    // the same single weight.
    EXPECT_FLOAT_EQ(fractal.HybridMultifractal(x, y, 0.58f),
                    (noise->Noise2(x, y) + 0.58f) * e + 0.5f * noise->Noise2(x * 2.04f, y * 2.04f) * e);
}

TEST_F(NoiseTest, OctaveNoiseKeepsOnlyTheLastWholeOctave) {
    auto noise = std::make_shared<PerlinNoise>();
    const FractalNoise fractal(1.0f, 2.0f, 3.25f, noise);
    const float e = fractal.Exponents[0];
    const float x = 0.1f;
    const float y = 0.2f;
    // The scale doubles per octave, so the third and last whole one is read at 4 and the remaining
    // 0.25 at 8. The readings at 1 and 2 leave no trace in the result.
    EXPECT_FLOAT_EQ(fractal.OctaveNoise(x, y), noise->Noise2(4.0f * x, 4.0f * y) * e + 0.25f * noise->Noise2(8.0f * x, 8.0f * y) * e);
}

TEST_F(NoiseTest, SpeedZeroRepeatsEveryFrameAndTheSharedNoiseIsMadeOnce) {
    FractalNoise& shared = NoiseMotion::GetShared();
    const engine::Vector2 first = NoiseMotion::Vector2At(0.0f, 0.1f, 1.0f);
    Step(3);
    EXPECT_EQ(&NoiseMotion::GetShared(), &shared);
    const engine::Vector2 later = NoiseMotion::Vector2At(0.0f, 0.1f, 1.0f);
    EXPECT_EQ(first.x, later.x);
    EXPECT_EQ(first.y, later.y);
    // At a speed other than zero the elapsed time moves the sample point, so the same other
    // arguments give a new value.
    EXPECT_NE(NoiseMotion::Vector2At(10.0f, 0.1f, 1.0f).x, first.x);
}

} // namespace
} // namespace skarvel
