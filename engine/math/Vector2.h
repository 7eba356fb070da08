#pragma once
// A 2D vector or point with the engine's semantics (approximate equality, "(x, y)" text form).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Vector2 {
    /// X component.
    float x = 0.0f;
    /// Y component.
    float y = 0.0f;

    /// Tolerance below which a vector is too short to normalise.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    /// Component by index (0 or 1); throws IndexOutOfRangeError otherwise.
    float& operator[](int index);
    /// Component by index (0 or 1); throws IndexOutOfRangeError otherwise.
    float operator[](int index) const;

    /// Sets both components.
    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    /// (0, 0).
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    /// (1, 1).
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    /// (0, 1).
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    /// (0, -1).
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    /// (-1, 0).
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    /// (1, 0).
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    /// Both components +infinity.
    static Vector2 positiveInfinity();
    /// Both components -infinity.
    static Vector2 negativeInfinity();

    /// Length.
    float magnitude() const;
    /// Squared length.
    float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction, or zero when the length is at most 1e-5.
    Vector2 normalized() const;
    /// Normalises this vector in place (zero when too short).
    void Normalize();
    /// Multiplies this vector component-wise by scale.
    void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }

    /// Dot product.
    static float Dot(const Vector2& lhs, const Vector2& rhs) { return lhs.x * rhs.x + lhs.y * rhs.y; }
    /// Unsigned angle in degrees between two directions.
    static float Angle(const Vector2& from, const Vector2& to);
    /// Angle in degrees from one direction to the other, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    /// Distance between two points.
    static float Distance(const Vector2& a, const Vector2& b);
    /// Squared length of a vector.
    static float SqrMagnitude(const Vector2& a) { return a.x * a.x + a.y * a.y; }
    /// Copy of vector with its length limited to maxLength.
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    /// Linear interpolation with t clamped to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    /// Linear interpolation with t taken as is.
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    /// current moved towards target by at most maxDistanceDelta.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// Component-wise product.
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// inDirection reflected off the line with normal inNormal.
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    /// The vector rotated 90 degrees counter-clockwise.
    static Vector2 Perpendicular(const Vector2& inDirection) { return {-inDirection.y, inDirection.x}; }
    /// Component-wise minimum.
    static Vector2 Min(const Vector2& lhs, const Vector2& rhs);
    /// Component-wise maximum.
    static Vector2 Max(const Vector2& lhs, const Vector2& rhs);
    /// Critically damped spring towards target, one step of deltaTime.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    /// "(x, y)" with one decimal.
    std::string ToString() const;
    /// Each component in a numeric format such as "F3".
    std::string ToString(std::string_view format) const;
    /// Hash of the components.
    int32_t GetHashCode() const;
    /// Exact component equality (NaN equals NaN), as Equals compares.
    bool Equals(const Vector2& other) const;

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    /// True when the squared distance is below 1e-10 (9.99999944e-11).
    friend bool operator==(const Vector2& a, const Vector2& b) { return SqrMagnitude(a - b) < 9.99999944e-11f; }
};

} // namespace engine
