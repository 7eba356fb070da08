#pragma once
// An infinite plane: unit normal and signed distance from the origin (dot(normal, p) + distance = 0).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    constexpr Plane() = default;
    /// The plane through inPoint with normal inNormal (normalised).
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    /// The plane with normal inNormal (normalised) at signed distance d.
    Plane(const Vector3& inNormal, float d);
    /// The plane through three points, normal by the left-hand rule from a to b to c.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    /// Unit normal.
    const Vector3& normal() const { return normal_; }
    /// Sets the normal as given.
    void set_normal(const Vector3& value) { normal_ = value; }
    /// Signed distance of the origin along the normal, negated.
    float distance() const { return distance_; }
    /// Sets the distance.
    void set_distance(float value) { distance_ = value; }
    /// The plane facing the other way.
    Plane flipped() const;

    /// Makes this the plane through inPoint with normal inNormal.
    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) { *this = Plane(inNormal, inPoint); }
    /// Makes this the plane through three points.
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) { *this = Plane(a, b, c); }
    /// Turns the plane to face the other way.
    void Flip() { *this = flipped(); }
    /// Moves the plane by translation.
    void Translate(const Vector3& translation) { distance_ += Vector3::Dot(normal_, translation); }
    /// Signed distance from the plane to point (positive on the normal's side).
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal_, point) + distance_; }
    /// True when point is on the normal's side.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// True when both points are on the same side.
    bool SameSide(const Vector3& inPt0, const Vector3& inPt1) const;
    /// The point of the plane nearest to point.
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal_ * GetDistanceToPoint(point); }
    /// True when the ray hits the plane ahead of its origin; enter is the distance along the ray
    /// (negative when the plane is behind, 0 when the ray runs parallel).
    bool Raycast(const Ray& ray, float& enter) const;

    /// "(normal:(x, y, z), distance:d)".
    std::string ToString() const;
    /// Each number in a numeric format such as "F3".
    std::string ToString(std::string_view format) const;
    /// Hash of normal and distance.
    int32_t GetHashCode() const;
    /// Exact equality, as Equals compares.
    bool Equals(const Plane& other) const;
    /// Exact equality of normal and distance.
    friend bool operator==(const Plane& a, const Plane& b) { return a.Equals(b); }

private:
    Vector3 normal_;
    float distance_ = 0.0f;
};

} // namespace engine
