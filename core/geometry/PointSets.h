#pragma once
// Points spread along a segment, an arch or a circle. Point i of n uses the
// parameter curve(i / n), so the parameter 1 is never reached: a segment stops one
// step before its end and a circle does not repeat its first point.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"

namespace skarvel {

struct PointSets {
    /// Maps the even parameter i / n to the one used.
    using Curve = std::function<float(float)>;

    /// The default curve: t unchanged.
    static float Linear(float t) { return t; }
    /// start + (end - start) t.
    static std::vector<engine::Vector3> Line(int32_t count, const engine::Vector3& start, const engine::Vector3& end,
                                             const Curve& curve = {});
    /// The line bulged sideways (within its z plane) by sin(t pi) height.
    static std::vector<engine::Vector3> Arc(int32_t count, const engine::Vector3& start, const engine::Vector3& end,
                                            float height, const Curve& curve = {});
    /// Points around a circle parallel to x and y through the centre.
    static std::vector<engine::Vector3> Circle(int32_t count, const engine::Vector3& center, float radius,
                                               const Curve& curve = {});
};

} // namespace skarvel
