/*
 * Checks AnimationCurve against a cubic Hermite formula written out separately in the test. It
 * also covers times outside the keys, curves with one key or none, infinite slopes, searches that
 * start from a remembered segment, and the insertion of keys. The curves are plain values, so no
 * engine fixture is needed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace engine::testing {
namespace {

TEST(AnimationCurveTest, EvaluatesTheCubicHermiteOfItsKeysAndHoldsTheEnds) {
    // Two keys 2 s apart: s = t / 2, slopes scaled by the span into m0 = 2 out, m1 = 2 in.
    const auto hermite = [](float s, float v0, float m0, float v1, float m1) {
        return (2 * s * s * s - 3 * s * s + 1) * v0 + (s * s * s - 2 * s * s + s) * m0 +
               (-2 * s * s * s + 3 * s * s) * v1 + (s * s * s - s * s) * m1;
    };
    struct Case {
        const char* name;
        Keyframe from, to;
    };
    // The members are time, value, slope in and slope out. For the flat case at t = 0.5, s is 0.25
    // and the weight of the second value is 3/16 - 2/64 = 0.15625, so the curve gives 4 * 0.15625
    // = 0.625.
    const Case cases[] = {
        {"flat ends", {0, 0, 0, 0}, {2, 4, 0, 0}},
        {"slopes out and in", {0, 0, 0, 2}, {2, 0, 2, 0}},
        {"falling with opposite slopes", {0, 3, 0, -1.5f}, {2, -1, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationCurve curve({c.to, c.from});  // put in time order
        for (float t : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f}) {
            const float s = t / 2;
            EXPECT_NEAR(curve.Evaluate(t),
                        hermite(s, c.from.value, c.from.outTangent * 2, c.to.value, c.to.inTangent * 2), 1e-5f)
                << t;
        }
        // Outside its keys the curve holds the end value and does not run on along the slope, so
        // these results are exact.
        EXPECT_EQ(curve.Evaluate(-3.0f), c.from.value);
        EXPECT_EQ(curve.Evaluate(0.0f), c.from.value);
        EXPECT_EQ(curve.Evaluate(2.0f), c.to.value);
        EXPECT_EQ(curve.Evaluate(50.0f), c.to.value);
    }
    // An empty curve gives 0, and a single key gives its value even before its own time.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1, 7)}).Evaluate(0.0f), 7.0f);
    // The slope is (6 - 2) / (3 - 1) = 2, so half a second after the start the value is 2 + 0.5 *
    // 2 = 3.
    const auto line = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 5.0f);
    // An infinite slope steps: the segment holds its first value.
    const AnimationCurve stepped({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)});
    EXPECT_EQ(stepped.Evaluate(0.9f), 1.0f);
}

TEST(AnimationCurveTest, AKeySearchStartedAnywhereGivesTheSameValues) {
    const AnimationCurve curve({{0, 0, 0, 1}, {1, 2, -1, 3}, {2, 1, 0, 0}, {4, 5, 2, 2}});
    const std::vector<float> times = {0.1f, 3.5f, 1.2f, 1.7f, 0.3f, 2.0f, 3.99f, -1.0f, 1.0f};
    // Carried from call to call as the place where the search begins. The times jump back and
    // forth so that it is often wrong, which may cost time but must not change the value.
    uint32_t segment = 0;
    for (float t : times) EXPECT_EQ(curve.Evaluate(t, segment), curve.Evaluate(t)) << t;
    // The curve has only three segments, so 3 and 99 lie past the last one and must still lead to
    // the right value.
    for (uint32_t start : {0u, 1u, 2u, 3u, 99u}) {
        uint32_t from = start;
        EXPECT_EQ(curve.Evaluate(1.5f, from), curve.Evaluate(1.5f)) << start;
    }
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    // Returns the index at which the key was placed. Time 0 goes in front of time 1 and so gets
    // index 0 as well; a time already taken gives -1 and leaves the old value of 10.
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(0, 5), 0);
    EXPECT_EQ(curve.AddKey(2, 20), 2);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
}

} // namespace
} // namespace engine::testing
