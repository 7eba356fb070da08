/*
 * Describes segments, rays and lines by a parameter t along Direction from Origin, so the geometry
 * is written once and only the allowed range of t differs. ContainsParameter decides whether t is
 * on the figure, ClampParameter moves a refused t to the nearer end, and the point and distance
 * queries build on that pair. ClosestPoint uses a dot product as t, which is right only for a unit
 * Direction; FromOriginDirection leaves that to its caller.
 */
#include "core/geometry/SegmentShape.h"

#include <cmath>
#include <limits>

#include "engine/math/MathDetail.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Box.h"
#include "engine/lang/Format.h"

namespace skarvel {

using engine::Mathf;
using engine::Vector3;

SegmentShape SegmentShape::Toward(const Vector3& origin, const Vector3& target, float length) {
    // The length also picks the kind of figure, so a negative one gives a segment pointing away
    // from target.
    return {origin, (target - origin).normalized(), length};
}

SegmentShape SegmentShape::FromOriginDirection(const Vector3& origin, const Vector3& direction) {
    return {origin, direction, Mathf::Infinity};
}

SegmentShape SegmentShape::FromRay(const engine::Ray& ray) { return {ray.origin(), ray.direction(), Mathf::Infinity}; }

SegmentShape SegmentShape::FromPoints(const Vector3& start, const Vector3& end) {
    const Vector3 span = end - start;
    return {start, span.normalized(), span.magnitude()};
}

SegmentShape SegmentShape::Invalid() {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN length makes this answer IsLine with true, so callers have to ask IsValid first.
    return {{nan, nan, nan}, {nan, nan, nan}, nan};
}

bool SegmentShape::IsValid() const {
    // One NaN makes the whole sum NaN, so a single test covers six components. Length is left out
    // because NaN there is a legitimate line.
    return !std::isnan(Origin.x + Origin.y + Origin.z + Direction.x + Direction.y + Direction.z);
}

bool SegmentShape::IsLine() const { return std::isnan(Length); }

bool SegmentShape::IsRay() const { return std::isinf(Length); }

bool SegmentShape::IsFinite() const { return std::isfinite(Length); }

int32_t SegmentShape::RaySign() const {
    if (Length == Mathf::Infinity) return 1;
    if (Length == Mathf::NegativeInfinity) return -1;
    // Finite and NaN lengths fail both comparisons above and end here.
    throw engine::Exception("Only a ray has a direction sign.");
}

Vector3 SegmentShape::End() const {
    if (!IsFinite()) throw engine::Exception("A ray or a line has no end point.");
    return Origin + Direction * Length;
}

bool SegmentShape::ContainsParameter(float t) const {
    if (IsLine()) return true;
    if (IsRay()) return Mathf::Sign(t) == static_cast<float>(RaySign());
    if (Mathf::Sign(Length) != Mathf::Sign(t)) return false;
    // With Length -5, t = -3 is on the segment, 2 fails the sign test and -7 fails this one.
    return std::fabs(t) <= std::fabs(Length);
}

float SegmentShape::ClampParameter(float t) const {
    if (ContainsParameter(t)) return t;
    if (IsRay()) return 0.0f;
    // A refused t on the segment's own side must lie beyond the far end, so Length -5 turns -7
    // into -5, while 2 falls back to the origin.
    if (Mathf::Sign(Length) == Mathf::Sign(t)) return Length;
    return 0.0f;
}

Vector3 SegmentShape::ClosestPoint(const Vector3& point) const {
    return Origin + Direction * ClampParameter(Vector3::Dot(point - Origin, Direction));
}

SegmentShape SegmentShape::ShortestConnection(const SegmentShape& a, const SegmentShape& b) {
    // Closest approach of the two infinite lines; parallel axes give non-finite ratios, which
    // count as outside both figures and fall through to the clamped cases.
    const Vector3 normal = Vector3::Cross(a.Direction, b.Direction);
    // acrossB is perpendicular to b's axis, so dotting with it cancels movement along b and leaves
    // one equation for ta; acrossA does the same for tb. Example: a from (0, 0, 0) along x and b
    // from (3, -2, 1) along y give ta = 3 and tb = 2, joining (3, 0, 0) to (3, 0, 1).
    const Vector3 acrossB = Vector3::Cross(b.Direction, normal);
    const Vector3 acrossA = Vector3::Cross(a.Direction, normal);
    const float ta = Vector3::Dot(b.Origin - a.Origin, acrossB) / Vector3::Dot(a.Direction, acrossB);
    const float tb = Vector3::Dot(a.Origin - b.Origin, acrossA) / Vector3::Dot(b.Direction, acrossA);
    const bool onA = a.ContainsParameter(ta);
    const bool onB = b.ContainsParameter(tb);
    if (onA && onB) return FromPoints(a.Origin + a.Direction * ta, b.Origin + b.Direction * tb);
    if (onB) {
        // PointAt pulls ta back to an end of a. The old tb belonged to the unlimited point, so b
        // is searched again from the new one.
        const Vector3 pa = a.PointAt(ta);
        return FromPoints(pa, b.ClosestPoint(pa));
    }
    if (onA) {
        const Vector3 pb = b.PointAt(tb);
        return FromPoints(a.ClosestPoint(pb), pb);
    }
    const Vector3 pa = a.PointAt(ta);
    const Vector3 qb = b.ClosestPoint(pa);
    const Vector3 pb = b.PointAt(tb);
    const Vector3 qa = a.ClosestPoint(pb);
    // Squared lengths order the same way as lengths and save the roots. Both results run from a to
    // b, and a tie takes the second.
    if ((pa - qb).sqrMagnitude() < (qa - pb).sqrMagnitude()) return FromPoints(pa, qb);
    return FromPoints(qa, pb);
}

std::string SegmentShape::ToString() const {
    return engine::Format("{0} dir {1} len {2}", Origin.ToString(), Direction.ToString(), Length);
}

int32_t SegmentShape::GetHashCode() const {
    return Origin.GetHashCode() ^ Direction.GetHashCode() ^ engine::detail::FloatHash(Length);
}

bool SegmentShape::Equals(const engine::Box& obj) const { return obj.Is<SegmentShape>() && Equals(obj.As<SegmentShape>()); }

} // namespace skarvel
