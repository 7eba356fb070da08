#pragma once
// An axis-aligned box by centre and half-size, as the engine's colliders and renderers report it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    constexpr Bounds() = default;
    /// A box around center with the given full size.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center_(center), extents_(size * 0.5f) {}

    /// Centre point.
    const Vector3& center() const { return center_; }
    /// Moves the box.
    void set_center(const Vector3& value) { center_ = value; }
    /// Half the size along each axis.
    const Vector3& extents() const { return extents_; }
    /// Sets the half-size, keeping the centre.
    void set_extents(const Vector3& value) { extents_ = value; }
    /// Full size along each axis.
    Vector3 size() const { return extents_ * 2.0f; }
    /// Sets the full size, keeping the centre.
    void set_size(const Vector3& value) { extents_ = value * 0.5f; }
    /// Minimum corner.
    Vector3 min() const { return center_ - extents_; }
    /// Moves the minimum corner, keeping the maximum one.
    void set_min(const Vector3& value) { SetMinMax(value, max()); }
    /// Maximum corner.
    Vector3 max() const { return center_ + extents_; }
    /// Moves the maximum corner, keeping the minimum one.
    void set_max(const Vector3& value) { SetMinMax(min(), value); }

    /// Makes the box span the two corners.
    void SetMinMax(const Vector3& min, const Vector3& max);
    /// Grows the box to include point.
    void Encapsulate(const Vector3& point);
    /// Grows the box to include another box.
    void Encapsulate(const Bounds& bounds);
    /// Grows the size by amount along every axis.
    void Expand(float amount);
    /// Grows the size by amount per axis.
    void Expand(const Vector3& amount);
    /// True when point lies inside or on the box.
    bool Contains(const Vector3& point) const;
    /// True when the boxes touch or overlap.
    bool Intersects(const Bounds& bounds) const;
    /// True when the ray meets the box.
    bool IntersectRay(const Ray& ray) const;
    /// True when the ray meets the box; distance is where it enters (negative from inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    /// Squared distance from point to the box (0 inside).
    float SqrDistance(const Vector3& point) const;
    /// The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;

    /// "Center: (x, y, z), Extents: (x, y, z)".
    std::string ToString() const;
    /// Each number in a numeric format such as "F3".
    std::string ToString(std::string_view format) const;
    /// Hash of centre and extents.
    int32_t GetHashCode() const;
    /// Exact equality of centre and extents, as Equals compares.
    bool Equals(const Bounds& other) const { return center_.Equals(other.center_) && extents_.Equals(other.extents_); }

    /// Approximate equality of centre and extents, as for Vector3.
    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center_ == b.center_ && a.extents_ == b.extents_;
    }

private:
    Vector3 center_;
    Vector3 extents_;
};

} // namespace engine
