/*
 * Builds planes from a normal and a point, a normal and an offset, or three points, and answers
 * side and ray queries. The constructors normalise the normal, which lets the dot products in the
 * queries read as real distances.
 */
#include "engine/math/Plane.h"

#include "engine/math/MathDetail.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"

namespace engine {

// The offset is computed from the already normalised normal_, so normal_ must stay declared before
// distance_.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal_(inNormal.normalized()), distance_(-Vector3::Dot(normal_, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float d) : normal_(inNormal.normalized()), distance_(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal_(Vector3::Cross(b - a, c - a).normalized()), distance_(-Vector3::Dot(normal_, a)) {}

Plane Plane::flipped() const {
    Plane result;
    result.normal_ = -normal_;
    result.distance_ = -distance_;
    return result;
}

bool Plane::SameSide(const Vector3& inPt0, const Vector3& inPt1) const {
    const float d0 = GetDistanceToPoint(inPt0);
    const float d1 = GetDistanceToPoint(inPt1);
    // A point exactly on the plane counts as behind it, as in GetSide.
    return (d0 > 0.0f && d1 > 0.0f) || (d0 <= 0.0f && d1 <= 0.0f);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction(), normal_);
    // With normal (0, 1, 0), distance -2 and a ray going up from the origin, toPlane is 2 and
    // along is 1, so enter is 2.
    const float toPlane = -Vector3::Dot(ray.origin(), normal_) - distance_;
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

std::string Plane::ToString() const { return ToString("F1"); }

std::string Plane::ToString(std::string_view format) const {
    return "(normal:" + normal_.ToString(format) + ", distance:" + detail::FloatText(distance_, format) + ")";
}

int32_t Plane::GetHashCode() const {
    return normal_.GetHashCode() ^ detail::HashShiftLeft(detail::FloatHash(distance_), 2);
}

bool Plane::Equals(const Plane& other) const {
    return normal_.Equals(other.normal_) && detail::FloatEquals(distance_, other.distance_);
}

} // namespace engine
