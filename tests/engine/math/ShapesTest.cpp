/*
 * Checks the geometric shapes: Rect, Bounds, Ray and Plane. Rect and Bounds are tested by moving
 * edges or growing the box and then reading the others back, so later checks in those tests build
 * on earlier changes. The ray tests look at both the hit flag and the distance written through the
 * reference, which is set on a miss as well. Edge rules differ: a Rect leaves out its maximum
 * edges, while a Bounds includes its faces.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::ExpectNear;

namespace {

TEST(Rect, EdgesMoveIndependently) {
    Rect r(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center().x, 3.0f);
    r.set_xMin(0.0f); // the right edge stays
    EXPECT_EQ(r.width(), 5.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    r.set_yMax(10.0f); // the bottom edge stays
    EXPECT_EQ(r.y(), 2.0f);
    EXPECT_EQ(r.height(), 8.0f);
    // Moving the centre keeps the size of 5 by 8, so the minimum becomes (-2.5, -4).
    r.set_center({0.0f, 0.0f});
    EXPECT_TRUE(r == Rect(-2.5f, -4.0f, 5.0f, 8.0f));
    // Moves the minimum corner and keeps the maximum at (2.5, 4), so the size changes.
    r.set_min({-3.0f, -5.0f});
    EXPECT_TRUE(r == Rect::MinMaxRect(-3.0f, -5.0f, 2.5f, 4.0f));
    // Resizing keeps the minimum, so the maximum is (-3 + 1, -5 + 1).
    r.set_size({1.0f, 1.0f});
    EXPECT_TRUE(r.max() == Vector2(-2.0f, -4.0f));
    EXPECT_FALSE(Rect(0.0f, 0.0f, 1.0f, 1.0f) == Rect(0.0f, 0.0f, 1.0f, 1.000001f));
}

TEST(Rect, ContainsAndOverlaps) {
    const Rect r(0.0f, 0.0f, 2.0f, 2.0f);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not, so rectangles laid
    // side by side share no point.
    for (const Case& c : {Case{{0.0f, 0.0f}, true}, {{1.0f, 1.0f}, true}, {{2.0f, 1.0f}, false}, {{1.0f, 2.0f}, false},
                          {{-0.1f, 1.0f}, false}}) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();
    }
    // A negative size covers 0 to 2 seen from the far corner. It contains nothing unless the
    // caller passes true to allow inversion.
    const Rect inverted(2.0f, 2.0f, -2.0f, -2.0f);
    EXPECT_FALSE(inverted.Contains(Vector3(1.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(inverted.Contains(Vector3(1.0f, 1.0f, 0.0f), true));
    EXPECT_TRUE(inverted.Contains(Vector3(2.0f, 2.0f, 0.0f), true));
    EXPECT_TRUE(r.Overlaps(Rect(1.0f, 1.0f, 5.0f, 5.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(2.0f, 0.0f, 1.0f, 1.0f))); // touching edges do not overlap
    // This one spans 1 to 3 on both axes, but the overlap counts when inversion is allowed and not
    // otherwise.
    EXPECT_FALSE(r.Overlaps(Rect(3.0f, 3.0f, -2.0f, -2.0f)));
    EXPECT_TRUE(r.Overlaps(Rect(3.0f, 3.0f, -2.0f, -2.0f), true));
    const Rect wide(10.0f, 20.0f, 100.0f, 50.0f);
    // 10 + 0.5 * 100 = 60 and 20 + 1 * 50 = 70.
    EXPECT_TRUE(Rect::NormalizedToPoint(wide, {0.5f, 1.0f}) == Vector2(60.0f, 70.0f));
    // x is (35 - 10) / 100 = 0.25; y would be (0 - 20) / 50 = -0.4 and is clamped to 0.
    EXPECT_TRUE(Rect::PointToNormalized(wide, {35.0f, 0.0f}) == Vector2(0.25f, 0.0f));
    EXPECT_EQ(Rect(0.0f, 0.5f, 1.0f, 1234.5678f).ToString(), "(x:0.00, y:0.50, width:1.00, height:1234.57)");
}

TEST(Bounds, GrowsAndAnswersPointQueries) {
    // The second argument is the full size, so the extents are half of it.
    Bounds b(Vector3::zero(), {2.0f, 4.0f, 6.0f});
    ExpectNear(b.extents(), {1.0f, 2.0f, 3.0f});
    ExpectNear(b.min(), {-1.0f, -2.0f, -3.0f});
    // Growth moves the near side alone: x now runs from -1 to 5, which shifts the centre to 2.
    b.Encapsulate(Vector3(5.0f, 0.0f, 0.0f));
    ExpectNear(b.min(), {-1.0f, -2.0f, -3.0f});
    ExpectNear(b.max(), {5.0f, 2.0f, 3.0f});
    ExpectNear(b.center(), {2.0f, 0.0f, 0.0f});
    b.Encapsulate(Bounds({0.0f, 10.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    ExpectNear(b.max(), {5.0f, 11.0f, 3.0f});
    // The amount is added to the full size, so a face moves out by 1.
    b.Expand(2.0f);
    ExpectNear(b.max(), {6.0f, 12.0f, 4.0f});
    b.SetMinMax({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(b.Contains({1.0f, 1.0f, 1.0f})); // faces are inside
    EXPECT_FALSE(b.Contains({1.0f, 1.0f, 1.01f}));
    ExpectNear(b.ClosestPoint({3.0f, 0.5f, -1.0f}), {1.0f, 0.5f, 0.0f});
    ExpectNear(b.ClosestPoint({0.5f, 0.5f, 0.5f}), {0.5f, 0.5f, 0.5f});
    // The point is 2 away in x and 1 in z: 4 + 1 = 5.
    EXPECT_FLOAT_EQ(b.SqrDistance({3.0f, 0.5f, -1.0f}), 5.0f);
    EXPECT_EQ(b.SqrDistance({0.5f, 0.5f, 0.5f}), 0.0f);
    // This box starts at x = 1, exactly where b ends.
    EXPECT_TRUE(b.Intersects(Bounds({1.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}))); // touching
    EXPECT_FALSE(b.Intersects(Bounds({2.6f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f})));
    EXPECT_EQ(b.ToString(), "Center: (0.5, 0.5, 0.5), Extents: (0.5, 0.5, 0.5)");
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    const Bounds box(Vector3::zero(), {2.0f, 2.0f, 2.0f});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // From inside the box the entry lies behind the origin, so the ray hits with distance -1. The
    // diagonal ray enters at (-1, -1, 0), after 4 * sqrt(2) = 5.656854 units.
    for (const Case& c : {Case{Ray({0.0f, 0.0f, -5.0f}, Vector3::forward()), true, 4.0f},
                          {Ray({0.0f, 0.0f, -5.0f}, Vector3::back()), false, 0.0f},
                          {Ray({0.0f, 3.0f, -5.0f}, Vector3::forward()), false, 0.0f},
                          {Ray({0.0f, 0.0f, 0.0f}, Vector3::right()), true, -1.0f},
                          {Ray({-5.0f, -5.0f, 0.0f}, Vector3(1.0f, 1.0f, 0.0f)), true, 5.656854f}}) {
        // 99 is not an expected distance, so a miss that left the variable unwritten would fail
        // below.
        float distance = 99.0f;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit) << c.ray.ToString();
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.ray.ToString();
        EXPECT_EQ(box.IntersectRay(c.ray), c.hit);
    }
}

TEST(Ray, DirectionIsNormalised) {
    Ray ray({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    ExpectNear(ray.direction(), Vector3::forward());
    // The direction has length 1 after construction, so the argument is a true distance and not a
    // multiple of the 10 passed in.
    ExpectNear(ray.GetPoint(2.5f), {1.0f, 0.0f, 2.5f});
    ray.set_direction({0.0f, -3.0f, 0.0f});
    ExpectNear(ray.direction(), Vector3::down());
    EXPECT_EQ(ray.ToString(), "Origin: (1.0, 0.0, 0.0), Dir: (0.0, -1.0, 0.0)");
}

TEST(Plane, DistancesSidesAndRaycasts) {
    // A normal and a point on the plane. The normal is scaled to length 1, and the distance is
    // minus its dot product with the point: -2.
    const Plane ground(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f));
    ExpectNear(ground.normal(), Vector3::up());
    EXPECT_FLOAT_EQ(ground.distance(), -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({3.0f, 5.0f, 1.0f}), 3.0f);
    EXPECT_TRUE(ground.GetSide({0.0f, 3.0f, 0.0f}));
    EXPECT_FALSE(ground.GetSide({0.0f, 1.0f, 0.0f}));
    // Heights 0 and 1 both lie below the plane at 2.
    EXPECT_TRUE(ground.SameSide({0.0f, 0.0f, 0.0f}, {9.0f, 1.0f, 9.0f}));
    ExpectNear(ground.ClosestPointOnPlane({4.0f, 9.0f, -1.0f}), {4.0f, 2.0f, -1.0f});
    ExpectNear(ground.flipped().normal(), Vector3::down());
    float enter = 0.0f;
    EXPECT_TRUE(ground.Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::down()), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    // The plane is behind the ray: the result is false, yet enter still gets the signed distance
    // -8, so callers must check the return value.
    EXPECT_FALSE(ground.Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::up()), enter));
    EXPECT_FLOAT_EQ(enter, -8.0f);
    // A parallel ray has no crossing and writes 0.
    EXPECT_FALSE(ground.Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::right()), enter));
    EXPECT_EQ(enter, 0.0f);
    // The normal is the cross product of the edges from the first point, (0, 0, 1) x (1, 0, 0) =
    // (0, 1, 0); swapping the last two points would flip it.
    const Plane three({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f});
    ExpectNear(three.normal(), Vector3::up());
    EXPECT_FLOAT_EQ(three.distance(), -1.0f);
    EXPECT_EQ(ground.ToString(), "(normal:(0.0, 1.0, 0.0), distance:-2.0)");
}

} // namespace
