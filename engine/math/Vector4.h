#pragma once
// A four-component vector (homogeneous points, shader-style parameters), with the engine's
// approximate equality and "(x, y, z, w)" text form.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;
    /// Z component.
    float z = 0.0f;
    /// W component.
    float w = 0.0f;

    /// Tolerance below which a vector is too short to normalise.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// (x, y, z, 0).
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// (x, y, 0, 0).
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    /// A 3D vector as (x, y, z, 0).
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    /// A 2D vector as (x, y, 0, 0).
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    /// Drops w.
    constexpr operator Vector3() const { return {x, y, z}; }
    /// Drops z and w.
    constexpr operator Vector2() const { return {x, y}; }

    /// Component by index (0 to 3); throws IndexOutOfRangeError otherwise.
    float& operator[](int index);
    /// Component by index (0 to 3); throws IndexOutOfRangeError otherwise.
    float operator[](int index) const;

    /// Sets all four components.
    void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    /// (0, 0, 0, 0).
    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1, 1).
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// All components +infinity.
    static Vector4 positiveInfinity();
    /// All components -infinity.
    static Vector4 negativeInfinity();

    /// Length.
    float magnitude() const;
    /// Squared length.
    float sqrMagnitude() const { return Dot(*this, *this); }
    /// Unit vector in the same direction, or zero when the length is at most 1e-5.
    Vector4 normalized() const { return Normalize(*this); }
    /// Normalises this vector in place (zero when too short).
    void Normalize() { *this = Normalize(*this); }
    /// Multiplies this vector component-wise by scale.
    void Scale(const Vector4& scale) { *this = Scale(*this, scale); }

    /// Unit vector in the direction of a, or zero when its length is at most 1e-5.
    static Vector4 Normalize(const Vector4& a);
    /// Length of a vector.
    static float Magnitude(const Vector4& a) { return a.magnitude(); }
    /// Squared length of a vector.
    static float SqrMagnitude(const Vector4& a) { return Dot(a, a); }
    /// Dot product.
    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// a projected onto the line of b.
    static Vector4 Project(const Vector4& a, const Vector4& b) { return b * Dot(a, b) / Dot(b, b); }
    /// Component-wise product.
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    /// Distance between two points.
    static float Distance(const Vector4& a, const Vector4& b);
    /// Linear interpolation with t clamped to [0, 1].
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    /// Linear interpolation with t taken as is.
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    /// current moved towards target by at most maxDistanceDelta.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    /// Component-wise minimum.
    static Vector4 Min(const Vector4& lhs, const Vector4& rhs);
    /// Component-wise maximum.
    static Vector4 Max(const Vector4& lhs, const Vector4& rhs);

    /// "(x, y, z, w)" with one decimal.
    std::string ToString() const;
    /// Each component in a numeric format such as "F3".
    std::string ToString(std::string_view format) const;
    /// Hash of the components.
    int32_t GetHashCode() const;
    /// Exact component equality (NaN equals NaN), as Equals compares.
    bool Equals(const Vector4& other) const;

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    /// True when the squared distance is below 1e-10 (9.99999944e-11).
    friend bool operator==(const Vector4& a, const Vector4& b) { return SqrMagnitude(a - b) < 9.99999944e-11f; }
};

} // namespace engine
