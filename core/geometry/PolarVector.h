#pragma once
// A 2D vector as a radius and an angle, so directions interpolate by angle.

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Box;
}

namespace skarvel {

struct PolarVector {
    /// Length of the vector.
    float Radius = 0.0f;
    /// Radians counter-clockwise from the positive x axis.
    float Angle = 0.0f;

    constexpr PolarVector() = default;
    /// Stores both unchanged.
    constexpr PolarVector(float radius, float angle) : Radius(radius), Angle(angle) {}

    /// Takes length and angle (-pi..pi) from v.
    void SetFromVector(const engine::Vector2& v);
    /// The Cartesian vector.
    engine::Vector2 ToVector() const;
    /// A polar vector from a Cartesian one.
    static PolarVector FromVector(const engine::Vector2& v);
    /// The Cartesian vector of p.
    static engine::Vector2 ToVector(const PolarVector& p) { return p.ToVector(); }
    /// Radius linearly and angle the shorter way round, t limited to 0..1.
    static PolarVector Lerp(const PolarVector& a, const PolarVector& b, float t);

    /// Exact equality of both fields.
    bool Equals(const PolarVector& other) const { return Radius == other.Radius && Angle == other.Angle; }
    /// A boxed PolarVector compares as above; anything else, null included, is unequal.
    bool Equals(const engine::Box& obj) const;
    /// Hash of both fields' bits.
    int32_t GetHashCode() const;
    /// "(radius, angle in degrees)".
    std::string ToString() const;

    friend bool operator==(const PolarVector& a, const PolarVector& b) { return a.Equals(b); }
    friend bool operator!=(const PolarVector& a, const PolarVector& b) { return !a.Equals(b); }
};

} // namespace skarvel
