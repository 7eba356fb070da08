#pragma once
// The oriented rectangle of smallest area around 2D points: the convex hull is
// found by gift wrapping with a cheap pseudo-angle, then every hull edge is tried
// as the rectangle's orientation. A bias favours edges within 5 degrees of a
// reference direction.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

namespace skarvel {

struct BoundingRect {
    /// A corner array that callers may hand in again to be refilled.
    using Corners = std::shared_ptr<std::vector<engine::Vector2>>;
    /// The format of the out-of-range report of Swap (one argument: the index).
    static constexpr const char* kSwapIndexFormat = "BoundingRect.Swap: index {0} is outside the point list.";

    /// The four corners, or null when the points have no hull. Reorders points (the hull first);
    /// direction receives the chosen edge vector and gives the biased reference direction.
    static Corners MinimumArea(std::vector<engine::Vector2>& points, engine::Vector2& direction, Corners corners,
                               float bias);
    /// Moves the hull to the front, counter-clockwise from the lowest point; its length, or 0.
    static int32_t ConvexHull(std::vector<engine::Vector2>& points);
    /// The smallest rectangle over the first hullCount points.
    static Corners FitHull(const std::vector<engine::Vector2>& points, int32_t hullCount, engine::Vector2& direction,
                           Corners corners, float bias);
    /// A monotonic stand-in for the direction angle of b - a, 0 up to 360; 3600 for coincident points.
    static float PseudoAngle(const engine::Vector2& a, const engine::Vector2& b);
    /// Exchanges two entries; an index outside the list is reported, then ArgumentOutOfRangeError.
    static void Swap(std::vector<engine::Vector2>& points, int32_t i, int32_t j);
};

} // namespace skarvel
