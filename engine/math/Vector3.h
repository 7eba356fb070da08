#pragma once
// A 3D vector or point in the engine's left-handed, Y-up frame, with its approximate equality
// and "(x, y, z)" text form.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;
    /// Z component.
    float z = 0.0f;

    /// Tolerance below which a vector is too short to normalise.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// (x, y, 0).
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    /// A 2D vector as (x, y, 0).
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    /// Drops z.
    constexpr operator Vector2() const { return {x, y}; }

    /// Component by index (0 to 2); throws IndexOutOfRangeError otherwise.
    float& operator[](int index);
    /// Component by index (0 to 2); throws IndexOutOfRangeError otherwise.
    float operator[](int index) const;

    /// Sets all three components.
    void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    /// (0, 0, 0).
    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1).
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    /// (0, 0, 1).
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    /// (0, 0, -1).
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    /// (0, 1, 0).
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    /// (0, -1, 0).
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    /// (-1, 0, 0).
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    /// (1, 0, 0).
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    /// All components +infinity.
    static Vector3 positiveInfinity();
    /// All components -infinity.
    static Vector3 negativeInfinity();

    /// Length.
    float magnitude() const;
    /// Squared length.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction, or zero when the length is at most 1e-5.
    Vector3 normalized() const { return Normalize(*this); }
    /// Normalises this vector in place (zero when too short).
    void Normalize() { *this = Normalize(*this); }
    /// Multiplies this vector component-wise by scale.
    void Scale(const Vector3& scale) { *this = Scale(*this, scale); }

    /// Unit vector in the direction of value, or zero when its length is at most 1e-5.
    static Vector3 Normalize(const Vector3& value);
    /// Length of a vector.
    static float Magnitude(const Vector3& vector) { return vector.magnitude(); }
    /// Squared length of a vector.
    static float SqrMagnitude(const Vector3& vector) { return vector.sqrMagnitude(); }
    /// Dot product.
    static float Dot(const Vector3& lhs, const Vector3& rhs) { return lhs.x * rhs.x + lhs.y * rhs.y + lhs.z * rhs.z; }
    /// Cross product.
    static Vector3 Cross(const Vector3& lhs, const Vector3& rhs) {
        return {lhs.y * rhs.z - lhs.z * rhs.y, lhs.z * rhs.x - lhs.x * rhs.z, lhs.x * rhs.y - lhs.y * rhs.x};
    }
    /// Component-wise product.
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Distance between two points.
    static float Distance(const Vector3& a, const Vector3& b);
    /// Unsigned angle in degrees between two directions.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle in degrees from one direction to the other, signed by the turn about axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// Copy of vector with its length limited to maxLength.
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    /// Linear interpolation with t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    /// Linear interpolation with t taken as is.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// Interpolates direction by angle and length linearly, t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    /// Slerp with t taken as is.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// current moved towards target by at most maxDistanceDelta.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// current turned towards target by at most maxRadiansDelta, its length moved by at most
    /// maxMagnitudeDelta; a negative angle turns away until opposite.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    /// Critically damped spring towards target, one step of deltaTime.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    /// vector projected onto the line of onNormal.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    /// vector projected onto the plane through the origin with normal planeNormal.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    /// inDirection reflected off the plane with normal inNormal.
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    /// Component-wise minimum.
    static Vector3 Min(const Vector3& lhs, const Vector3& rhs);
    /// Component-wise maximum.
    static Vector3 Max(const Vector3& lhs, const Vector3& rhs);
    /// Normalises normal, and makes tangent a unit vector orthogonal to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    /// As above, and makes binormal a unit vector orthogonal to both.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);

    /// "(x, y, z)" with one decimal.
    std::string ToString() const;
    /// Each component in a numeric format such as "F3".
    std::string ToString(std::string_view format) const;
    /// Hash of the components.
    int32_t GetHashCode() const;
    /// Exact component equality (NaN equals NaN), as Equals compares.
    bool Equals(const Vector3& other) const;

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    /// True when the squared distance is below 1e-10 (9.99999944e-11).
    friend bool operator==(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < 9.99999944e-11f; }
};

// Inline: bounds and culling take them for every corner of every renderer, every frame.
inline Vector3 Vector3::Min(const Vector3& lhs, const Vector3& rhs) {
    return {Mathf::Min(lhs.x, rhs.x), Mathf::Min(lhs.y, rhs.y), Mathf::Min(lhs.z, rhs.z)};
}

inline Vector3 Vector3::Max(const Vector3& lhs, const Vector3& rhs) {
    return {Mathf::Max(lhs.x, rhs.x), Mathf::Max(lhs.y, rhs.y), Mathf::Max(lhs.z, rhs.z)};
}

} // namespace engine
