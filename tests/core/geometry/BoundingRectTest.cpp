/*
 * Checks the smallest-area rectangle around a set of points, along with a convex hull and a
 * bounds-checked swap. ConvexHull reorders the vector it is given and returns how many leading
 * elements form the hull, so only that front part counts. MinimumArea returns its corners in a
 * shared vector and reports the rectangle's direction through a parameter, which also serves as
 * the reference when a bias is given.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/geometry/BoundingRect.h"
#include "engine/console/Console.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Vector2;

// Matches by distance, so neither the order of the corners nor small rounding errors matter.
bool HasCorner(const std::vector<Vector2>& corners, Vector2 point) {
    return std::any_of(corners.begin(), corners.end(), [&](const Vector2& c) { return (c - point).magnitude() < 1e-4f; });
}

class BoundingRectTest : public engine::testing::EngineTest {};

TEST_F(BoundingRectTest, ASquareWithItsCentreGivesBackTheSquare) {
    // Includes a point inside the square and one corner twice; neither may change the result.
    std::vector<Vector2> points = {{1, 1}, {0.5f, 0.5f}, {0, 1}, {1, 0}, {0, 0}, {1, 1}};
    Vector2 direction;
    const auto corners = BoundingRect::MinimumArea(points, direction, nullptr, 0);
    ASSERT_TRUE(corners);
    ASSERT_EQ(corners->size(), 4u);
    for (Vector2 c : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) EXPECT_TRUE(HasCorner(*corners, c));
    std::vector<Vector2> again = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    const int32_t hull = BoundingRect::ConvexHull(again);
    EXPECT_EQ(hull, 4);
    EXPECT_FALSE(HasCorner({again.begin(), again.begin() + hull}, {0.5f, 0.5f}));
    EXPECT_EQ(again[0], Vector2(0, 0)) << "the hull starts at the lowest point";
}

TEST_F(BoundingRectTest, TooFewPointsHaveNoRectangleAndShortCornerArraysAreReplaced) {
    std::vector<Vector2> one = {{1, 1}};
    Vector2 direction;
    EXPECT_EQ(BoundingRect::MinimumArea(one, direction, nullptr, 0), nullptr);
    std::vector<Vector2> triangle = {{0, 0}, {2, 0}, {0, 2}};
    // A corner array needs at least 4 places. The one with 2 is replaced by another, while the one
    // with 5 is filled and comes back as the same pointer.
    auto shortArray = std::make_shared<std::vector<Vector2>>(2);
    auto reused = std::make_shared<std::vector<Vector2>>(5);
    EXPECT_NE(BoundingRect::MinimumArea(triangle, direction, shortArray, 0), shortArray);
    EXPECT_EQ(BoundingRect::MinimumArea(triangle, direction, reused, 0), reused);
}

TEST_F(BoundingRectTest, ABiasFavoursEdgesNearTheReferenceDirection) {
    // A thin diamond: the smallest rectangle follows its long diagonal edges, not the x axis.
    std::vector<Vector2> points = {{0, 0}, {4, 1}, {5, 5}, {1, 4}};
    Vector2 direction;
    auto plain = BoundingRect::MinimumArea(points, direction, nullptr, 0);
    // The edges run along (4, 1) and (1, 4), about 14 and 76 degrees from the x axis, so a
    // rectangle resting on either is more than 5 degrees off.
    EXPECT_GT(Vector2::Angle(direction, {1, 0}), 5.0f);
    std::vector<Vector2> box = {{0, 0}, {10, 0}, {10, 1}, {0, 1}, {5, 3}};
    // Input as well as output: this is the reference for the bias. The bottom and the vertical
    // sides both lead to the same 10 by 3 rectangle, so area alone would not decide between their
    // directions.
    direction = Vector2(0, 1);
    BoundingRect::MinimumArea(box, direction, nullptr, 1000);
    EXPECT_LT(Vector2::Angle(direction, {0, 1}), 5.0f) << "the vertical edge wins with the bias";
}

TEST_F(BoundingRectTest, DuplicatesDoNotBreakTheHullAndBadSwapsAreReported) {
    std::vector<Vector2> points = {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}};
    EXPECT_EQ(BoundingRect::ConvexHull(points), 4);
    // Copied after the hull call, which may reorder the points, so the final comparison covers the
    // swaps alone.
    const std::vector<Vector2> before = points;
    struct Case {
        int32_t i, j;
        std::vector<std::string> reported;
    };
    // Each bad index gets its own message before the throw, so 7 and -3 together make two. The
    // vector has six elements, which makes 5 the last valid index.
    for (const Case& c : {Case{0, 9, {"9"}}, Case{-1, 2, {"-1"}}, Case{7, -3, {"7", "-3"}}}) {
        // Errors accumulate over the loop, so each case counts from where the list stood before
        // its swap.
        const size_t earlier = Errors().size();
        EXPECT_THROW(BoundingRect::Swap(points, c.i, c.j), engine::ArgumentOutOfRangeError);
        const auto errors = Errors();
        // Has to stop on a mismatch, because the loop below indexes the errors by the expected
        // count.
        ASSERT_EQ(errors.size() - earlier, c.reported.size()) << c.i << ", " << c.j;
        for (size_t k = 0; k < c.reported.size(); ++k)
            EXPECT_NE(errors[earlier + k].message.find("index " + c.reported[k] + " "), std::string::npos)
                << errors[earlier + k].message;
    }
    EXPECT_EQ(points, before) << "a refused swap changes nothing";
}

} // namespace
} // namespace skarvel
