#pragma once
// A half-line from an origin along a unit direction.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    constexpr Ray() = default;
    /// A ray from origin along direction, which is normalised.
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    /// Start point.
    const Vector3& origin() const { return origin_; }
    /// Moves the start point.
    void set_origin(const Vector3& value) { origin_ = value; }
    /// Unit direction.
    const Vector3& direction() const { return direction_; }
    /// Sets the direction, normalised.
    void set_direction(const Vector3& value) { direction_ = value.normalized(); }

    /// The point distance units along the ray.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

    /// "Origin: (x, y, z), Dir: (x, y, z)".
    std::string ToString() const;
    /// Each number in a numeric format such as "F3".
    std::string ToString(std::string_view format) const;
    /// Hash of origin and direction.
    int32_t GetHashCode() const;
    /// Exact equality of origin and direction, as Equals compares.
    bool Equals(const Ray& other) const { return origin_.Equals(other.origin_) && direction_.Equals(other.direction_); }

    /// Exact equality of origin and direction.
    friend bool operator==(const Ray& a, const Ray& b) { return a.Equals(b); }

private:
    Vector3 origin_;
    Vector3 direction_;
};

} // namespace engine
