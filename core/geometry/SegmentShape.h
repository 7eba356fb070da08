#pragma once
// One value type for a segment, a ray either way along its axis, or a line, told apart by Length:
// finite >= 0 forward segment, finite < 0 backward segment, +inf forward ray, -inf backward ray,
// NaN line.

#include <cstdint>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {
class Box;
}

namespace skarvel {

struct SegmentShape {
    /// Start point.
    engine::Vector3 Origin;
    /// Axis; unit length when built by the normalising factories.
    engine::Vector3 Direction;
    /// Extent along Direction, which also says what kind of figure this is.
    float Length = 0.0f;

    constexpr SegmentShape() = default;
    /// Stores the three fields unchanged.
    constexpr SegmentShape(const engine::Vector3& origin, const engine::Vector3& direction, float length)
        : Origin(origin), Direction(direction), Length(length) {}

    /// From origin towards target (normalised) with the given length.
    static SegmentShape Toward(const engine::Vector3& origin, const engine::Vector3& target, float length);
    /// A forward ray; direction is stored as given.
    static SegmentShape FromOriginDirection(const engine::Vector3& origin, const engine::Vector3& direction);
    /// A forward ray from an engine ray.
    static SegmentShape FromRay(const engine::Ray& ray);
    /// The segment from start to end.
    static SegmentShape FromPoints(const engine::Vector3& start, const engine::Vector3& end);
    /// All seven components NaN.
    static SegmentShape Invalid();
    /// The segment from a point of a to a point of b that joins them most closely.
    static SegmentShape ShortestConnection(const SegmentShape& a, const SegmentShape& b);

    /// False when origin or direction holds a NaN (or opposite infinities).
    bool IsValid() const;
    /// Length is NaN.
    bool IsLine() const;
    /// Length is infinite.
    bool IsRay() const;
    /// Length is neither NaN nor infinite.
    bool IsFinite() const;
    /// 1 for a forward ray, -1 for a backward one; throws engine::Exception otherwise.
    int32_t RaySign() const;
    /// The far end of a finite segment; throws engine::Exception for a ray or line.
    engine::Vector3 End() const;
    /// Whether the parameter t lies on the figure.
    bool ContainsParameter(float t) const;
    /// t limited to the figure.
    float ClampParameter(float t) const;
    /// The point at parameter t, limited to the figure.
    engine::Vector3 PointAt(float t) const { return Origin + Direction * ClampParameter(t); }
    /// The point of the figure closest to point.
    engine::Vector3 ClosestPoint(const engine::Vector3& point) const;
    /// Distance from point to the figure.
    float DistanceTo(const engine::Vector3& point) const { return (ClosestPoint(point) - point).magnitude(); }
    /// "origin dir direction len length".
    std::string ToString() const;

    /// Vector equality of origin and direction, exact equality of length (so a line equals nothing).
    bool Equals(const SegmentShape& other) const {
        return Origin == other.Origin && Direction == other.Direction && Length == other.Length;
    }
    /// A boxed SegmentShape compares as above; anything else, null included, is unequal.
    bool Equals(const engine::Box& obj) const;
    /// Hash of the three fields.
    int32_t GetHashCode() const;

    friend bool operator==(const SegmentShape& a, const SegmentShape& b) { return a.Equals(b); }
    friend bool operator!=(const SegmentShape& a, const SegmentShape& b) { return !a.Equals(b); }
};

} // namespace skarvel
