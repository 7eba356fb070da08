#pragma once
// A centre and a radius, tested against points and intersected with segments, rays and lines.

#include <cstdint>
#include <string>

#include "core/geometry/SegmentShape.h"
#include "engine/math/Vector3.h"

namespace engine {
class Box;
}

namespace skarvel {

struct SphereShape {
    /// Centre.
    engine::Vector3 Center;
    /// Radius.
    float Radius = 0.0f;

    constexpr SphereShape() = default;
    /// Stores both unchanged.
    constexpr SphereShape(const engine::Vector3& center, float radius) : Center(center), Radius(radius) {}

    /// Whether point lies inside or on the surface.
    bool Contains(const engine::Vector3& point) const;
    /// The part of segment inside the sphere, or SegmentShape::Invalid when there is none.
    SegmentShape Intersect(const SegmentShape& segment) const;
    /// "center r radius".
    std::string ToString() const;

    /// Vector equality of the centres and exact equality of the radii.
    bool Equals(const SphereShape& other) const { return Center == other.Center && Radius == other.Radius; }
    /// A boxed SphereShape compares as above; anything else, null included, is unequal.
    bool Equals(const engine::Box& obj) const;
    /// Hash of both fields.
    int32_t GetHashCode() const;

    friend bool operator==(const SphereShape& a, const SphereShape& b) { return a.Equals(b); }
    friend bool operator!=(const SphereShape& a, const SphereShape& b) { return !a.Equals(b); }
};

} // namespace skarvel
