#include <gtest/gtest.h>

#include <algorithm>

#include "core/geometry/BoundingRect.h"
#include "engine/console/Console.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Vector2;

bool HasCorner(const std::vector<Vector2>& corners, Vector2 point) {
    return std::any_of(corners.begin(), corners.end(), [&](const Vector2& c) { return (c - point).magnitude() < 1e-4f; });
}

class BoundingRectTest : public engine::testing::EngineTest {};

TEST_F(BoundingRectTest, ASquareWithItsCentreGivesBackTheSquare) {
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
    EXPECT_GT(Vector2::Angle(direction, {1, 0}), 5.0f);
    std::vector<Vector2> box = {{0, 0}, {10, 0}, {10, 1}, {0, 1}, {5, 3}};
    direction = Vector2(0, 1);
    BoundingRect::MinimumArea(box, direction, nullptr, 1000);
    EXPECT_LT(Vector2::Angle(direction, {0, 1}), 5.0f) << "the vertical edge wins with the bias";
}

TEST_F(BoundingRectTest, DuplicatesDoNotBreakTheHullAndBadSwapsAreReported) {
    std::vector<Vector2> points = {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}};
    EXPECT_EQ(BoundingRect::ConvexHull(points), 4);
    EXPECT_THROW(BoundingRect::Swap(points, 0, 9), engine::ArgumentOutOfRangeError);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("9"), std::string::npos);
}

} // namespace
} // namespace skarvel
