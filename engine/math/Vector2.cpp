/*
 * Implements the 2D vector's length, angle, interpolation and comparison operations on two floats.
 * Normalisation underlies the angle and length-limiting code, and yields zero for vectors too
 * short to have a direction. Damping and stepping towards a target go to helpers shared with
 * Vector3. Equals and the hash work on each component, whereas operator== accepts a small
 * distance, so two vectors equal under == may still have different hashes.
 */
#include "engine/math/Vector2.h"

#include "engine/reflection/Registration.h"

#include "engine/math/MathDetail.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"

namespace engine {

float& Vector2::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw IndexOutOfRangeError("Invalid Vector2 index!");
    }
}

// Dropping const here reuses the checked switch above; returning by value keeps the caller from
// writing through it.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
Vector2 Vector2::negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

float Vector2::magnitude() const { return Mathf::Sqrt(x * x + y * y); }

Vector2 Vector2::normalized() const {
    Vector2 result = *this;
    result.Normalize();
    return result;
}

void Vector2::Normalize() {
    // The comparison is strict and guards the division. (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    const float length = magnitude();
    *this = length > kEpsilon ? *this / length : zero();
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where the arc cosine
    // is NaN, hence the clamp. A zero vector gives dot 0 and so 90 degrees.
    return Mathf::Acos(Mathf::Clamp(Dot(from.normalized(), to.normalized()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the z part of the cross product: (1, 0) to (0, 1) gives 1, hence +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    // Comparing squares avoids a square root when the vector is already short enough. (3, 4)
    // limited to 2 has 25 > 4 and becomes (1.2, 1.6).
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Expects a unit normal, since its length is not divided out. (1, -1) against (0, 1) has dot
    // -1 and becomes (1, 1).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector2 Vector2::Min(const Vector2& lhs, const Vector2& rhs) {
    return {Mathf::Min(lhs.x, rhs.x), Mathf::Min(lhs.y, rhs.y)};
}

Vector2 Vector2::Max(const Vector2& lhs, const Vector2& rhs) {
    return {Mathf::Max(lhs.x, rhs.x), Mathf::Max(lhs.y, rhs.y)};
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The velocity is passed by reference, so callers keep one variable per damped value from step
    // to step.
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::string Vector2::ToString() const { return ToString("F1"); }

std::string Vector2::ToString(std::string_view format) const {
    return "(" + detail::FloatText(x, format) + ", " + detail::FloatText(y, format) + ")";
}

// Shifting one component makes the hash depend on order, so swapping x and y generally changes it.
int32_t Vector2::GetHashCode() const { return detail::FloatHash(x) ^ detail::HashShiftLeft(detail::FloatHash(y), 2); }

bool Vector2::Equals(const Vector2& other) const {
    return detail::FloatEquals(x, other.x) && detail::FloatEquals(y, other.y);
}

} // namespace engine

ENGINE_REGISTRATION {
    using engine::Vector2;
    engine::Registration::Struct<Vector2>("engine.Vector2")
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y)
        .Constructor<float, float>();
}
