/*
 * Tests a figure described by an origin, a direction and a length, and a sphere that cuts such
 * figures. The length decides the kind: a finite number is a segment, an infinity a ray and NaN an
 * endless line. Closest points, connections and chords depend on which parameters along the
 * direction that kind allows. Where no result exists, the answer is a shape whose IsValid is
 * false, while asking for a missing end throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geometry/SegmentShape.h"
#include "core/geometry/SphereShape.h"
#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

using engine::Vector3;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One parameter t along the direction, whether the figure contains it, and the value it clamps to.
struct ParameterCase {
    float t;
    bool contained;
    float clamped;
};

// The origin and direction are fixed, so a case depends on the length alone. Clamped values are
// compared exactly, since a bound or an unchanged t is expected back.
void ExpectParameters(float length, std::initializer_list<ParameterCase> cases) {
    const SegmentShape s({0, 0, 0}, {0, 0, 1}, length);
    for (const ParameterCase& c : cases) {
        EXPECT_EQ(s.ContainsParameter(c.t), c.contained) << "length " << length << " t " << c.t;
        EXPECT_EQ(s.ClampParameter(c.t), c.clamped) << "length " << length << " t " << c.t;
    }
}

TEST(SegmentShapeTest, ParametersByKindOfFigure) {
    ExpectParameters(4, {{0, true, 0}, {4, true, 4}, {-0.001f, false, 0}, {4.001f, false, 4}, {9, false, 4},
                         {-2, false, 0}});
    // A negative length runs backwards from the origin. Zero itself is not contained here, unlike
    // with a positive length, yet values above it still clamp to 0.
    ExpectParameters(-4, {{-2, true, -2}, {0, false, 0}, {-5, false, -4}, {3, false, 0}});
    ExpectParameters(0, {{0, true, 0}, {-1, false, 0}, {1, false, 0}});
    ExpectParameters(kInf, {{0, true, 0}, {1e30f, true, 1e30f}, {-1, false, 0}});
    ExpectParameters(-kInf, {{0, false, 0}, {-1, true, -1}, {1, false, 0}});
    // NaN sets no bound, so clamping hands the parameter back unchanged.
    ExpectParameters(kNaN, {{-1e30f, true, -1e30f}, {0, true, 0}, {7, true, 7}});
}

TEST(SegmentShapeTest, KindsAndTheirErrors) {
    const SegmentShape forward = SegmentShape::FromOriginDirection({1, 2, 3}, {0, 2, 0});
    EXPECT_EQ(forward.Direction, Vector3(0, 2, 0)); // not normalised
    EXPECT_EQ(forward.RaySign(), 1);
    EXPECT_EQ(SegmentShape({}, {1, 0, 0}, -kInf).RaySign(), -1);
    EXPECT_THROW(forward.End(), engine::Exception);
    const SegmentShape line({}, {1, 0, 0}, kNaN);
    EXPECT_TRUE(line.IsLine());
    EXPECT_THROW(line.RaySign(), engine::Exception);
    EXPECT_THROW(line.End(), engine::Exception);
    // The NaN length is unequal to itself, which makes a line unequal even to itself.
    EXPECT_FALSE(line == line);
    // FromPoints stores a unit direction and puts the distance, here 3 - 1 = 2, into the length.
    EXPECT_TRUE(SegmentShape::FromPoints({1, 0, 0}, {3, 0, 0}) == SegmentShape({1, 0, 0}, {1, 0, 0}, 2));
}

TEST(SegmentShapeTest, ObjectEqualsTakesOnlyAnEqualValueOfTheSameType) {
    using engine::Box;
    const SegmentShape segment = SegmentShape::FromPoints({0, 0, 0}, {0, 0, 4});
    const SphereShape sphere({1, 2, 3}, 2);
    EXPECT_TRUE(segment.Equals(Box(SegmentShape::FromPoints({0, 0, 0}, {0, 0, 4}))));
    EXPECT_TRUE(sphere.Equals(Box(SphereShape({1, 2, 3}, 2))));
    const SegmentShape line({0, 0, 0}, {1, 0, 0}, kNaN);
    EXPECT_FALSE(line.Equals(Box(line))) << "a line equals nothing, boxed or not";
    // A different length, two foreign types and an empty box must all be refused without an
    // exception.
    for (const Box& other : {Box(SegmentShape::FromPoints({0, 0, 0}, {0, 0, 5})), Box(sphere), Box(Vector3(0, 0, 0)), Box()})
        EXPECT_FALSE(segment.Equals(other)) << other.ToString();
    for (const Box& other : {Box(SphereShape({1, 2, 3}, 2.5f)), Box(segment), Box(2.0f), Box()})
        EXPECT_FALSE(sphere.Equals(other)) << other.ToString();
}

TEST(SegmentShapeTest, FromPointsClosestPointAndDistance) {
    const SegmentShape s = SegmentShape::FromPoints({0, 0, 0}, {0, 0, 4});
    EXPECT_EQ(s.Direction, Vector3(0, 0, 1));
    EXPECT_EQ(s.Length, 4.0f);
    EXPECT_EQ(s.End(), Vector3(0, 0, 4));
    EXPECT_EQ(s.ClosestPoint({3, 0, 2}), Vector3(0, 0, 2));
    EXPECT_EQ(s.DistanceTo({3, 0, 2}), 3.0f);
    // The projection gives parameter 9, which is clamped to the length 4, so the end point is the
    // answer.
    EXPECT_EQ(s.ClosestPoint({0, 1, 9}), Vector3(0, 0, 4));

    // Points this close give a zero direction instead of a normalised one, and the shape still
    // counts as valid.
    const SegmentShape tiny = SegmentShape::FromPoints({0, 0, 0}, {0, 0, 1e-6f});
    EXPECT_TRUE(tiny.Direction.Equals(Vector3::zero()));
    EXPECT_TRUE(tiny.IsValid());
}

TEST(SegmentShapeTest, ValidityLooksAtOriginAndDirectionOnly) {
    EXPECT_FALSE(SegmentShape::Invalid().IsValid());
    // A single infinite coordinate and a NaN length pass. Opposite infinities in the origin, whose
    // sum is NaN, do not.
    EXPECT_TRUE(SegmentShape({kInf, 0, 0}, {1, 0, 0}, kNaN).IsValid());
    EXPECT_FALSE(SegmentShape({kInf, -kInf, 0}, {1, 0, 0}, 1).IsValid());
}

TEST(SegmentShapeTest, ShortestConnectionOfCrossingAndParallelFigures) {
    const SegmentShape a = SegmentShape::FromPoints({0, 0, 0}, {2, 0, 0});
    // The second figure runs along y at x = 1, z = 1, so the nearest points are (1, 0, 0) and (1,
    // 0, 1). The result starts on the first argument and ends on the second.
    const SegmentShape crossing = SegmentShape::ShortestConnection(a, SegmentShape::FromPoints({1, -1, 1}, {1, 1, 1}));
    EXPECT_EQ(crossing.Origin, Vector3(1, 0, 0));
    EXPECT_EQ(crossing.End(), Vector3(1, 0, 1));
    EXPECT_EQ(crossing.Length, 1.0f);

    // Parallel: both ratios are NaN and clamp to the origins; the second choice wins ties.
    const SegmentShape parallel =
        SegmentShape::ShortestConnection(a, SegmentShape::FromPoints({1, 1, 0}, {3, 1, 0}));
    // From the second origin (1, 1, 0) the way to the first figure is 1 long, while from the first
    // origin (0, 0, 0) the nearest point of the second figure is about 1.41 away. The direction of
    // the result still goes from first to second.
    EXPECT_EQ(parallel.Origin, Vector3(1, 0, 0));
    EXPECT_EQ(parallel.End(), Vector3(1, 1, 0));

    const SegmentShape lineA({0, 0, 0}, {1, 0, 0}, kNaN);
    const SegmentShape lineB({0, 1, 0}, {1, 0, 0}, kNaN);
    // Lines clamp nothing, so parallel ones have no end to fall back on and give an invalid shape.
    EXPECT_FALSE(SegmentShape::ShortestConnection(lineA, lineB).IsValid());
}

TEST(SphereShapeTest, ContainsCountsTheSurface) {
    const SphereShape sphere({0, 0, 0}, 1);
    EXPECT_TRUE(sphere.Contains({1, 0, 0}));
    EXPECT_FALSE(sphere.Contains({1.0001f, 0, 0}));
}

TEST(SphereShapeTest, IntersectGivesTheChordInsideTheSphere) {
    const SphereShape sphere({0, 0, 0}, 1);
    const SegmentShape chord = sphere.Intersect(SegmentShape::FromPoints({-3, 0, 0}, {3, 0, 0}));
    ASSERT_TRUE(chord.IsValid());
    EXPECT_EQ(chord.Origin, Vector3(-1, 0, 0));
    EXPECT_EQ(chord.End(), Vector3(1, 0, 0));

    EXPECT_FALSE(sphere.Intersect(SegmentShape::FromPoints({-3, 0, 0}, {-2, 0, 0})).IsValid()); // stops short
    EXPECT_FALSE(sphere.Intersect(SegmentShape::FromPoints({-3, 2, 0}, {3, 2, 0})).IsValid());  // passes by

    // With both ends inside, the segment comes back uncut; the surface is not reached.
    const SegmentShape inside = sphere.Intersect(SegmentShape::FromPoints({0, 0, 0}, {0.5f, 0, 0}));
    EXPECT_EQ(inside.Origin, Vector3(0, 0, 0));
    EXPECT_EQ(inside.End(), Vector3(0.5f, 0, 0));

    // A ray starting at the centre is cut at the surface only on its way out, so it ends at
    // distance 1.
    const SegmentShape rayFromInside = sphere.Intersect(SegmentShape::FromOriginDirection({0, 0, 0}, {0, 1, 0}));
    EXPECT_EQ(rayFromInside.End(), Vector3(0, 1, 0));

    // Touching at one point counts as a hit and gives a valid chord of length zero, unlike the
    // miss above.
    const SegmentShape tangent = sphere.Intersect(SegmentShape::FromPoints({-3, 1, 0}, {3, 1, 0}));
    ASSERT_TRUE(tangent.IsValid());
    EXPECT_EQ(tangent.Length, 0.0f);
    EXPECT_EQ(tangent.Origin, Vector3(0, 1, 0));

    // Equal end points leave no usable direction, but a point within the sphere must still give a
    // valid result.
    const SegmentShape still = sphere.Intersect(SegmentShape::FromPoints({0.2f, 0, 0}, {0.2f, 0, 0}));
    EXPECT_TRUE(still.IsValid());
    EXPECT_EQ(still.Length, 0.0f);
}

} // namespace
} // namespace skarvel
