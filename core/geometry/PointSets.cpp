/*
 * Builds every point set with one shared loop: Line, Arc and Circle each hand Generate a function
 * from parameter to point, and Generate calls it with the evenly spaced parameter after the curve
 * has reshaped it. The curve's result is not limited, so a curve that leaves 0..1 carries a line
 * past its ends.
 */
#include "core/geometry/PointSets.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

using engine::Vector3;

namespace {
constexpr float kFullTurn = 2.0f * engine::Mathf::PI;

template <class F>
std::vector<Vector3> Generate(int32_t count, const PointSets::Curve& curve, F&& point) {
    // Has to precede the cast, since a negative count converted to size_t would request an
    // enormous vector.
    if (count < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
    std::vector<Vector3> points(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // For count 4 this runs through 0, 0.25, 0.5 and 0.75.
        const float even = static_cast<float>(i) / static_cast<float>(count);
        points[static_cast<size_t>(i)] = point(curve ? curve(even) : PointSets::Linear(even));
    }
    return points;
}
} // namespace

std::vector<Vector3> PointSets::Line(int32_t count, const Vector3& start, const Vector3& end, const Curve& curve) {
    return Generate(count, curve, [&](float t) { return start + (end - start) * t; });
}

std::vector<Vector3> PointSets::Arc(int32_t count, const Vector3& start, const Vector3& end, float height,
                                    const Curve& curve) {
    const Vector3 d = end - start;
    // The direction turned a quarter clockwise in the xy plane: d = (2, 0, 0) gives (0, -1, 0), so
    // a positive height bows a rightward line downwards.
    const Vector3 side = Vector3(d.y, -d.x, 0.0f).normalized();
    return Generate(count, curve,
                    [&](float t) { return start + d * t + side * (std::sin(t * engine::Mathf::PI) * height); });
}

std::vector<Vector3> PointSets::Circle(int32_t count, const Vector3& center, float radius, const Curve& curve) {
    return Generate(count, curve, [&](float t) {
        return center + Vector3(std::cos(t * kFullTurn) * radius, std::sin(t * kFullTurn) * radius, 0.0f);
    });
}

} // namespace skarvel
