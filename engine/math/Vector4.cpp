/*
 * Holds the out-of-line half of the four-float vector and registers it for reflection under its
 * engine name. Length-based operations all come down to Dot: magnitude takes its square root, and
 * Normalize and Distance build on magnitude. Every operation here returns a new value except the
 * mutable index operator, which hands out a reference into the vector.
 */
#include "engine/math/Vector4.h"

#include "engine/reflection/Registration.h"

#include "engine/math/MathDetail.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"

namespace engine {

float& Vector4::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw IndexOutOfRangeError("Invalid Vector4 index!");
    }
}

// The cast is only there to reuse the switch and its range check; the component is read and
// returned by value, so a const vector is never written.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

Vector4 Vector4::positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
Vector4 Vector4::negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float Vector4::magnitude() const { return Mathf::Sqrt(Dot(*this, *this)); }

Vector4 Vector4::Normalize(const Vector4& a) {
    const float length = a.magnitude();
    // A NaN length also fails this comparison and gives zero. The guard keeps tiny vectors from
    // being divided by almost nothing: (3, 0, 4, 0) has length 5 and becomes (0.6, 0, 0.8, 0).
    return length > kEpsilon ? a / length : zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// A t outside 0 to 1 extrapolates: from x = 2 to x = 6, t = 1.5 gives 8, where Lerp would stop at
// 6.
Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    return detail::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Min(const Vector4& lhs, const Vector4& rhs) {
    return {Mathf::Min(lhs.x, rhs.x), Mathf::Min(lhs.y, rhs.y), Mathf::Min(lhs.z, rhs.z), Mathf::Min(lhs.w, rhs.w)};
}

Vector4 Vector4::Max(const Vector4& lhs, const Vector4& rhs) {
    return {Mathf::Max(lhs.x, rhs.x), Mathf::Max(lhs.y, rhs.y), Mathf::Max(lhs.z, rhs.z), Mathf::Max(lhs.w, rhs.w)};
}

std::string Vector4::ToString() const { return ToString("F1"); }

std::string Vector4::ToString(std::string_view format) const {
    return "(" + detail::FloatText(x, format) + ", " + detail::FloatText(y, format) + ", " +
           detail::FloatText(z, format) + ", " + detail::FloatText(w, format) + ")";
}

// Goes with Equals, not with ==. Vectors whose x differs by 0.000001 are equal under ==, yet may
// hash differently, so hashed lookups must compare with Equals.
int32_t Vector4::GetHashCode() const {
    return detail::FloatHash(x) ^ detail::HashShiftLeft(detail::FloatHash(y), 2) ^ (detail::FloatHash(z) >> 2) ^
           (detail::FloatHash(w) >> 1);
}

bool Vector4::Equals(const Vector4& other) const {
    return detail::FloatEquals(x, other.x) && detail::FloatEquals(y, other.y) && detail::FloatEquals(z, other.z) &&
           detail::FloatEquals(w, other.w);
}

} // namespace engine

ENGINE_REGISTRATION {
    using engine::Vector4;
    engine::Registration::Struct<Vector4>("engine.Vector4")
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w)
        .Constructor<float, float, float, float>();
}
