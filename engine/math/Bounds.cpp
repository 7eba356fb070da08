/*
 * Implements an axis-aligned box stored as centre and half-size. The corner-based operations
 * derive the minimum and maximum corners on demand, and growing to include something writes the
 * result back through SetMinMax. Containment and overlap tests count the faces as part of the box.
 */
#include "engine/math/Bounds.h"

#include <utility>

#include "engine/math/MathDetail.h"
#include "engine/math/Mathf.h"

namespace engine {

int32_t Bounds::GetHashCode() const {
    // The shift keeps equal centre and extents hashes from cancelling to 0 under the XOR.
    return center_.GetHashCode() ^ detail::HashShiftLeft(extents_.GetHashCode(), 2);
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    // Extents come first because the centre is computed from them. Corners 0 and 4 on an axis give
    // extent 2 and centre 2. The corners are not sorted, so a min above max yields negative
    // extents.
    extents_ = (max - min) * 0.5f;
    center_ = min + extents_;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.center_ - bounds.extents_);
    Encapsulate(bounds.center_ + bounds.extents_);
}

void Bounds::Expand(float amount) { Expand(Vector3(amount, amount, amount)); }

// Half goes to each side: size 2 expanded by 1 takes the extent from 1 to 1.5, so the size becomes
// 3.
void Bounds::Expand(const Vector3& amount) { extents_ += amount * 0.5f; }

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& bounds) const {
    const Vector3 lo = min(), hi = max(), otherLo = bounds.min(), otherHi = bounds.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box between its latest entry and its earliest exit.
    const Vector3 lo = min(), hi = max();
    float enter = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin()[axis];
        const float direction = ray.direction()[axis];
        // A ray parallel to this pair of faces never crosses them, so only its origin matters;
        // dividing would give 0/0 for an origin lying on a face.
        if (direction == 0.0f) {
            if (origin < lo[axis] || origin > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction component meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
    }
    // A negative exit puts the whole box behind the origin. For a box from -1 to 1, a ray from x =
    // -3 along +x enters at 2 and exits at 4; from the centre it enters at -1, still a hit.
    if (exit < 0.0f || enter > exit) {
        distance = 0.0f;
        return false;
    }
    distance = enter;
    return true;
}

float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

// Clamps each axis separately, so a point already inside comes back unchanged and SqrDistance
// gives 0.
Vector3 Bounds::ClosestPoint(const Vector3& point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }

std::string Bounds::ToString() const { return "Center: " + center_.ToString() + ", Extents: " + extents_.ToString(); }

std::string Bounds::ToString(std::string_view format) const {
    return "Center: " + center_.ToString(format) + ", Extents: " + extents_.ToString(format);
}

} // namespace engine
