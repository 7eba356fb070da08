#pragma once
// A 3D vector as a distance and a rotation whose forward axis points along it.

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Box;
}

namespace skarvel {

struct PolarVector3 {
    /// Length of the vector.
    float Distance = 0.0f;
    /// Rotation whose forward axis (0, 0, 1) points along the vector; all zero by default.
    engine::Quaternion Rotation;

    constexpr PolarVector3() = default;
    /// Stores both unchanged.
    constexpr PolarVector3(float distance, const engine::Quaternion& rotation)
        : Distance(distance), Rotation(rotation) {}

    /// Takes length and look rotation (world up) from v.
    void SetFromVector(const engine::Vector3& v);
    /// The Cartesian vector.
    engine::Vector3 ToVector() const { return (Rotation * engine::Vector3::forward()) * Distance; }
    /// A polar vector from a Cartesian one.
    static PolarVector3 FromVector(const engine::Vector3& v);
    /// The Cartesian vector of p.
    static engine::Vector3 ToVector(const PolarVector3& p) { return p.ToVector(); }
    /// Distance linearly and rotation by slerp, t limited to 0..1.
    static PolarVector3 Lerp(const PolarVector3& a, const PolarVector3& b, float t);

    /// Exact distance and the engine's rotation equality (q and -q differ).
    bool Equals(const PolarVector3& other) const { return Distance == other.Distance && Rotation == other.Rotation; }
    /// A boxed PolarVector3 compares as above; anything else, null included, is unequal.
    bool Equals(const engine::Box& obj) const;
    /// Hash of the distance's bits and the rotation.
    int32_t GetHashCode() const;
    /// "(distance, rotation)".
    std::string ToString() const;

    friend bool operator==(const PolarVector3& a, const PolarVector3& b) { return a.Equals(b); }
    friend bool operator!=(const PolarVector3& a, const PolarVector3& b) { return !a.Equals(b); }
};

} // namespace skarvel
