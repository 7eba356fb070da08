/*
 * Finds the smallest rectangle, at any rotation, around a set of points. MinimumArea first calls
 * ConvexHull, which reorders the caller's points so that the hull comes first and returns its
 * length; FitHull then reads only that leading part. It tries one rectangle per hull edge, which
 * is enough because a minimum-area rectangle has a side along an edge of the hull. The direction
 * parameter carries the chosen edge out and, with a bias, the earlier choice in.
 */
#include "core/geometry/BoundingRect.h"

#include <cmath>
#include <limits>

#include "engine/console/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"

namespace skarvel {

using engine::Vector2;

// Orders directions like the true angle but without trigonometry: offsets (1, 1), (-1, 1), (-1,
// -1) and (1, -1) give 45, 135, 225 and 315. In between it only approximates degrees: (3, 1) gives
// 22.5.
float BoundingRect::PseudoAngle(const Vector2& a, const Vector2& b) {
    const Vector2 d = b - a;
    const float sum = std::fabs(d.x) + std::fabs(d.y);
    // For coinciding points 40 pushes the result outside 0 to 360, so ConvexHull does not choose
    // them.
    const float f = engine::Mathf::Approximately(sum, 0.0f) ? 40.0f : d.y / sum;
    if (d.x < 0.0f) return 90.0f * (2.0f - f);
    if (d.y < 0.0f) return 90.0f * (f + 4.0f);
    return 90.0f * f;
}

void BoundingRect::Swap(std::vector<Vector2>& points, int32_t i, int32_t j) {
    const auto count = static_cast<int32_t>(points.size());
    bool outside = false;
    // Both indices are reported before the list access fails.
    for (int32_t index : {i, j}) {
        if (index >= 0 && index < count) continue;
        engine::Debug::LogError(engine::Box(engine::Format(kSwapIndexFormat, index)));
        outside = true;
    }
    if (outside)
        throw engine::ArgumentOutOfRangeError("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    std::swap(points[static_cast<size_t>(i)], points[static_cast<size_t>(j)]);
}

int32_t BoundingRect::ConvexHull(std::vector<Vector2>& points) {
    const auto n = static_cast<int32_t>(points.size());
    if (n < 2) return 0;
    int32_t lowest = 0;
    for (int32_t k = 1; k < n; ++k) {
        const Vector2& p = points[static_cast<size_t>(k)];
        const Vector2& best = points[static_cast<size_t>(lowest)];
        // The lowest point, leftmost among equals, is certain to be on the hull, and no other
        // point lies below it, so the angles can start from 0.
        if (p.y < best.y || (p.y == best.y && p.x < best.x)) lowest = k;
    }
    Swap(points, 0, lowest);
    float previous = 0.0f;
    for (int32_t i = 0;; ++i) {
        const Vector2 at = points[static_cast<size_t>(i)];
        float chosenAngle = 360.0f;
        int32_t chosen = -1;
        for (int32_t j = i + 1; j < n; ++j) {
            const float angle = PseudoAngle(at, points[static_cast<size_t>(j)]);
            // Requiring at least the previous angle keeps the walk turning one way; among equal
            // angles the first point stays chosen.
            if (angle >= previous && angle < chosenAngle) {
                chosenAngle = angle;
                chosen = j;
            }
        }
        const float closing = PseudoAngle(at, points[0]);
        // A tie closes the hull, so a duplicate of the start point is not added. At i = 0 the
        // start is compared with itself, which gives 3600 and cannot close it.
        if (closing >= previous && closing <= chosenAngle) return i + 1;
        // Reached, for example, when all points coincide; MinimumArea turns the 0 into a null
        // result.
        if (i == n - 1 || chosen < 0) return 0;
        Swap(points, i + 1, chosen);
        previous = chosenAngle;
    }
}

BoundingRect::Corners BoundingRect::FitHull(const std::vector<Vector2>& points, int32_t hullCount, Vector2& direction,
                                            Corners corners, float bias) {
    // A passed list of at least four entries is reused, and its first four are overwritten.
    if (!corners || corners->size() < 4) corners = std::make_shared<std::vector<Vector2>>(4);
    constexpr float kBig = std::numeric_limits<float>::max();
    float bestArea = kBig;
    Vector2 bestOrigin, bestEdge;
    float bestAngle = 0.0f, bestMinU = 0.0f, bestMaxU = 0.0f, bestMinV = 0.0f, bestMaxV = 0.0f;
    for (int32_t i = 0; i < hullCount; ++i) {
        const Vector2 p = points[static_cast<size_t>(i == 0 ? hullCount - 1 : i - 1)];
        const Vector2 e = points[static_cast<size_t>(i)] - p;
        const float theta = std::atan2(e.y, e.x);
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        float minU = kBig, maxU = -kBig, minV = kBig, maxV = -kBig;
        for (int32_t k = 0; k < hullCount; ++k) {
            const Vector2 q = points[static_cast<size_t>(k)] - p;
            // Turns the offset into the edge's frame, u along it and v to its left: for an edge
            // pointing along +y, the offset (-1, 2) becomes u = 2, v = 1.
            const float u = q.x * c + q.y * s;
            const float v = q.y * c - q.x * s;
            minU = std::min(minU, u);
            maxU = std::max(maxU, u);
            minV = std::min(minV, v);
            maxV = std::max(maxV, v);
        }
        float area = (maxU - minU) * (maxV - minV);
        // Favours an edge close to the incoming direction, so near ties do not flip the result:
        // with bias 1, its area 10 counts as 9 and beats 9.5.
        if (bias > 0.0f && Vector2::Angle(e, direction) < 5.0f) area -= bias;
        if (area < bestArea) {
            bestArea = area;
            bestOrigin = p;
            bestEdge = e;
            bestAngle = theta;
            bestMinU = minU;
            bestMaxU = maxU;
            bestMinV = minV;
            bestMaxV = maxV;
        }
    }
    direction = bestEdge;
    const float c = std::cos(bestAngle);
    const float s = std::sin(bestAngle);
    // The inverse rotation, back from the edge's frame: u = 2, v = 1 on that +y edge returns to
    // the offset (-1, 2).
    auto corner = [&](float u, float v) { return bestOrigin + Vector2(u * c - v * s, v * c + u * s); };
    auto& out = *corners;
    out[0] = corner(bestMinU, bestMinV);
    out[1] = corner(bestMaxU, bestMinV);
    out[2] = corner(bestMaxU, bestMaxV);
    out[3] = corner(bestMinU, bestMaxV);
    return corners;
}

BoundingRect::Corners BoundingRect::MinimumArea(std::vector<Vector2>& points, Vector2& direction, Corners corners,
                                                float bias) {
    const int32_t hull = ConvexHull(points);
    if (hull == 0) return nullptr;
    return FitHull(points, hull, direction, std::move(corners), bias);
}

} // namespace skarvel
