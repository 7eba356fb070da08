/*
 * Implements 3D vector arithmetic, turning, projection and comparison for the engine. The
 * spherical operations split each vector into a length and a unit direction, turn the direction
 * about an axis perpendicular to it, then multiply the new length back in. Private helpers choose
 * that axis, including when the directions are parallel or opposite and the cross product cannot
 * supply one. Zero-length input falls back to straight-line movement or a default direction
 * instead of dividing by zero. The last block registers the type, its fields and some operators by
 * name.
 */
#include "engine/math/Vector3.h"

#include "engine/reflection/Registration.h"

#include "engine/math/MathDetail.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

// Some unit vector orthogonal to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
    // The second vector must not be parallel to n, or the cross product vanishes. Below 0.9 in x,
    // n is well away from the x axis; otherwise its y part is at most about 0.44, so up is a good
    // choice.
    const Vector3 other = Mathf::Abs(n.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::Normalize(Vector3::Cross(n, other));
}

// Unit vector v turned by angle radians about the unit axis, which is orthogonal to it.
Vector3 TurnAbout(const Vector3& v, const Vector3& axis, float angle) {
    // This is Rodrigues' rotation formula without its term along the axis, which is zero because v
    // is orthogonal to it. Turning (1, 0, 0) by 90 degrees about (0, 0, 1) gives (0, 1, 0).
    return v * Mathf::Cos(angle) + Vector3::Cross(axis, v) * Mathf::Sin(angle);
}

// The unit axis that turns a towards b (both unit vectors), and the angle between them.
Vector3 TurnAxis(const Vector3& a, const Vector3& b, float dot) {
    // Opposite directions have a cross product near zero, and a half turn about any perpendicular
    // axis joins them. Nearly equal directions are not handled here, so callers deal with those
    // first.
    if (dot < -1.0f + Vector3::kEpsilon) return AnyPerpendicular(a);
    return Vector3::Normalize(Vector3::Cross(a, b));
}

} // namespace

float& Vector3::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw IndexOutOfRangeError("Invalid Vector3 index!");
    }
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3 Vector3::positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
Vector3 Vector3::negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

float Vector3::magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }

Vector3 Vector3::Normalize(const Vector3& value) {
    const float length = value.magnitude();
    return length > kEpsilon ? value / length : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // The clamp keeps rounding from taking the arc cosine outside its domain. A zero vector on
    // either side yields 90 degrees.
    return Mathf::Acos(Mathf::Clamp(Dot(from.normalized(), to.normalized()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From right to up the cross product is (0, 0, 1), so axis forward gives +90 and axis back
    // gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float aLength = a.magnitude();
    const float bLength = b.magnitude();
    // A vector this short has no usable direction to turn from or to, so the components are
    // blended instead.
    if (aLength < kEpsilon || bLength < kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 aDirection = a / aLength;
    const Vector3 bDirection = b / bLength;
    const float dot = Mathf::Clamp(Dot(aDirection, bDirection), -1.0f, 1.0f);
    // Almost parallel vectors give a tiny cross product and an unreliable axis, while the straight
    // line and the arc practically coincide.
    if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 axis = TurnAxis(aDirection, bDirection, dot);
    // Scaling the angle by t gives even turning. From (1, 0, 0) to (0, 3, 0) at t 0.5, the turn is
    // 45 degrees and the length 2, giving about (1.41, 1.41, 0).
    const float angle = Mathf::Acos(dot) * t;
    return TurnAbout(aDirection, axis, angle) * Mathf::LerpUnclamped(aLength, bLength, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    // Without a direction on both sides there is nothing to rotate, so only the magnitude limit
    // applies, as a straight step.
    if (currentLength < kEpsilon || targetLength < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 currentDirection = current / currentLength;
    const Vector3 targetDirection = target / targetLength;
    const float dot = Mathf::Clamp(Dot(currentDirection, targetDirection), -1.0f, 1.0f);
    const float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    // Limits the step at both ends. With angle 2.0 and a delta of -2, the step is max(-2, -1.14),
    // so the final angle to the target is PI.
    const float angle = Mathf::Acos(dot);
    // A negative delta turns away, and stops once the direction is opposite the target.
    const float step = maxRadiansDelta >= 0.0f ? Mathf::Min(maxRadiansDelta, angle)
                                               : Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    // Returning the target direction itself avoids rounding drift on arrival, and also covers
    // identical directions with a delta of zero or more.
    if (step >= angle) return targetDirection * length;
    // A negative delta can start from identical directions, where the cross product gives no axis,
    // so an arbitrary perpendicular one is used to turn away.
    const Vector3 axis = dot > 1.0f - kEpsilon ? AnyPerpendicular(currentDirection)
                                               : TurnAxis(currentDirection, targetDirection, dot);
    return TurnAbout(currentDirection, axis, step) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    // Dividing by the squared length lets onNormal have other lengths than 1: (2, 3, 0) onto (0,
    // 2, 0) is 6 / 4 of the normal, or (0, 3, 0).
    const float lengthSquared = Dot(onNormal, onNormal);
    if (lengthSquared < Mathf::Epsilon) return zero();
    return onNormal * Dot(vector, onNormal) / lengthSquared;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    // A zero planeNormal projects to zero, so the vector is returned unchanged.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    // The normal must be finished first because the tangent is made orthogonal to it. Normalize
    // returns zero for input that is too short, and each such result is replaced so that the
    // outputs still form a usable frame.
    normal = Normalize(normal);
    if (normal == zero()) normal = forward();
    // Removing the part along the normal leaves the in-plane part: tangent (1, 1, 0) with normal
    // (0, 1, 0) becomes (1, 0, 0). A tangent parallel to the normal leaves nothing and takes the
    // fallback.
    tangent = Normalize(tangent - Project(tangent, normal));
    if (tangent == zero()) tangent = AnyPerpendicular(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    // The normal and tangent are already orthogonal unit vectors here, so the two projections can
    // be subtracted independently. The fallback cross product needs no normalising for the same
    // reason.
    binormal = Normalize(binormal - Project(binormal, normal) - Project(binormal, tangent));
    if (binormal == zero()) binormal = Cross(normal, tangent);
}

std::string Vector3::ToString() const { return ToString("F1"); }

std::string Vector3::ToString(std::string_view format) const {
    return "(" + detail::FloatText(x, format) + ", " + detail::FloatText(y, format) + ", " +
           detail::FloatText(z, format) + ")";
}

int32_t Vector3::GetHashCode() const {
    // Different shifts per component make the hash depend on their order.
    return detail::FloatHash(x) ^ detail::HashShiftLeft(detail::FloatHash(y), 2) ^ (detail::FloatHash(z) >> 2);
}

bool Vector3::Equals(const Vector3& other) const {
    return detail::FloatEquals(x, other.x) && detail::FloatEquals(y, other.y) && detail::FloatEquals(z, other.z);
}

} // namespace engine

// The two-float constructor sets z to 0. op_Multiply is registered twice, once for each operand
// order, and the unary plus turns each captureless lambda into a plain function pointer.
ENGINE_REGISTRATION {
    using engine::Vector3;
    engine::Registration::Struct<Vector3>("engine.Vector3")
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .Constructor<float, float, float>()
        .Constructor<float, float>()
        .Method("op_Addition", +[](const Vector3& a, const Vector3& b) { return a + b; })
        .Method("op_Subtraction", +[](const Vector3& a, const Vector3& b) { return a - b; })
        .Method("op_Multiply", +[](const Vector3& a, float d) { return a * d; })
        .Method("op_Multiply", +[](float d, const Vector3& a) { return d * a; });
}
