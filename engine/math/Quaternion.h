#pragma once
// A rotation as a unit quaternion, with the engine's conventions: degrees in the API, Euler
// angles applied Z, then X, then Y, equality by dot product.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    /// X component of the vector part.
    float x = 0.0f;
    /// Y component of the vector part.
    float y = 0.0f;
    /// Z component of the vector part.
    float z = 0.0f;
    /// Scalar part.
    float w = 0.0f;

    /// Two rotations are equal when their dot product exceeds 1 - kEpsilon.
    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// Component by index (x, y, z, w); throws IndexOutOfRangeError otherwise.
    float& operator[](int index);
    /// Component by index (x, y, z, w); throws IndexOutOfRangeError otherwise.
    float operator[](int index) const;

    /// Sets all four components.
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    /// The rotation that does nothing.
    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// The rotation as Euler angles in degrees (Z, then X, then Y), each in [0, 360).
    Vector3 eulerAngles() const;
    /// Sets the rotation from Euler angles in degrees.
    void set_eulerAngles(const Vector3& value) { *this = Euler(value); }
    /// This rotation scaled to unit length (identity when it has none).
    Quaternion normalized() const { return Normalize(*this); }
    /// Scales this rotation to unit length.
    void Normalize() { *this = Normalize(*this); }
    /// The rotation as an angle in degrees about a unit axis.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    /// Makes this the rotation from one direction to another.
    void SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
        *this = FromToRotation(fromDirection, toDirection);
    }
    /// Makes this the rotation looking along view with the given up.
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up()) { *this = LookRotation(view, up); }

    /// Rotation by z degrees about Z, then x about X, then y about Y.
    static Quaternion Euler(float x, float y, float z);
    /// Rotation by euler.z about Z, then euler.x about X, then euler.y about Y.
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Rotation by angle degrees about axis (identity for a zero axis).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    /// Rotation whose Z axis points along forward and whose Y axis is as close to upwards as it can be.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    /// The smallest rotation that turns fromDirection onto toDirection.
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    /// The opposite rotation.
    static Quaternion Inverse(const Quaternion& rotation) { return {-rotation.x, -rotation.y, -rotation.z, rotation.w}; }
    /// Dot product of two rotations.
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Normalised linear interpolation, the short way round, t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Lerp with t taken as is.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Spherical interpolation, the short way round, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Slerp with t taken as is.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// from turned towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// q scaled to unit length (identity when it has none).
    static Quaternion Normalize(const Quaternion& q);

    /// "(x, y, z, w)" with one decimal.
    std::string ToString() const;
    /// Each component in a numeric format such as "F3".
    std::string ToString(std::string_view format) const;
    /// Hash of the components.
    int32_t GetHashCode() const;
    /// Exact component equality (NaN equals NaN), as Equals compares.
    bool Equals(const Quaternion& other) const;

    /// The rotation rhs followed by lhs.
    friend Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    /// point rotated by rotation.
    friend Vector3 operator*(const Quaternion& rotation, const Vector3& point);
    Quaternion& operator*=(const Quaternion& rhs) { return *this = *this * rhs; }
    /// True when the dot product exceeds 0.999999.
    friend bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kEpsilon; }
};

} // namespace engine
