/*
 * Intersects a sphere with any SegmentShape by solving for the two parameters where the figure's
 * infinite axis crosses the surface, then letting the figure's own clamping trim them. The formula
 * assumes a unit Direction, since it has no squared-length term.
 */
#include "core/geometry/SphereShape.h"

#include "engine/math/MathDetail.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Box.h"
#include "engine/lang/Format.h"

namespace skarvel {

using engine::Mathf;
using engine::Vector3;

bool SphereShape::Contains(const Vector3& point) const { return (Center - point).sqrMagnitude() <= Radius * Radius; }

SegmentShape SphereShape::Intersect(const SegmentShape& segment) const {
    const Vector3 fromCenter = segment.Origin - Center;
    const float b = Vector3::Dot(segment.Direction, fromCenter);
    const float c = Vector3::Dot(fromCenter, fromCenter);
    // With radius 3 around (0, 0, 0), origin (-5, 0, 0) and direction +x: b = -5, c = 25,
    // discriminant 9, so entry is 2 and exit 8. A segment of length 5 is then trimmed to
    // parameters 2 to 5.
    const float discriminant = b * b - c + Radius * Radius;
    // Negative means the axis misses the sphere; exactly 0 is a touch, where entry equals exit.
    if (discriminant < 0.0f) return SegmentShape::Invalid();
    const float root = Mathf::Sqrt(discriminant);
    const float entry = -b - root;
    const float exit = root - b;
    // Entry and exit on opposite sides means the origin is inside.
    if (Mathf::Sign(entry) != Mathf::Sign(exit) || segment.ContainsParameter(entry) ||
        segment.ContainsParameter(exit))
        return SegmentShape::FromPoints(segment.PointAt(entry), segment.PointAt(exit));
    // The axis crosses the sphere, but the figure does not reach it: length 1 in the example above
    // stops before 2.
    return SegmentShape::Invalid();
}

std::string SphereShape::ToString() const { return engine::Format("{0} r {1}", Center.ToString(), Radius); }

int32_t SphereShape::GetHashCode() const { return Center.GetHashCode() ^ engine::detail::FloatHash(Radius); }

bool SphereShape::Equals(const engine::Box& obj) const { return obj.Is<SphereShape>() && Equals(obj.As<SphereShape>()); }

} // namespace skarvel
