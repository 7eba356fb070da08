/*
 * Builds, blends and converts rotations held as four floats. Angles in degrees are halved and
 * turned to radians for the sines and cosines, and go back out as degrees. Normalize is the last
 * step of the blends and of FromToRotation. LookRotation goes through FromAxes or FromToRotation,
 * and RotateTowards through Angle and SlerpUnclamped. The closing block registers the struct with
 * its fields and constructor.
 */
#include "engine/math/Quaternion.h"

#include "engine/reflection/Registration.h"

#include "engine/math/MathDetail.h"
#include "engine/math/MathText.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// The rotation whose matrix has the given orthonormal columns.
Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    // For a rotation matrix the trace is 4w² - 1, so a positive trace means w is large enough to
    // divide by, and s is 4w. Identity has trace 3, which gives s = 4 and w = 1.
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    // With w small, the largest diagonal entry picks the largest vector component, which keeps the
    // root and the divisor s away from zero. A half turn about X has diagonal (1, -1, -1), so s is
    // 4 and x is 1.
    if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
}

// An angle in degrees brought into [0, 360).
float PositiveAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 becomes 270 here.
    if (a < 0.0f) a += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition and has to wrap to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a + 0.0f; // no negative zero
}

} // namespace

float& Quaternion::operator[](int index) {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw IndexOutOfRangeError("Invalid Quaternion index!");
    }
}

float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = Mathf::Sin(hx), cx = Mathf::Cos(hx);
    const float sy = Mathf::Sin(hy), cy = Mathf::Cos(hy);
    const float sz = Mathf::Sin(hz), cz = Mathf::Cos(hz);
    // The product Ry * Rx * Rz written out.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Rounding can push the sine just past 1, where Asin would give NaN.
    const float sinX = Mathf::Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float ex, ey, ez;
    ex = Mathf::Asin(sinX);
    if (Mathf::Abs(sinX) < 0.99999f) {
        // Both Atan2 arguments carry the cosine of the X angle as a factor. It cancels here, but
        // near 90 degrees both shrink to nothing, hence the other branch. There Euler(90, 30, 10)
        // reads back as about (90, 20, 0).
        ey = Mathf::Atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = Mathf::Atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so Z takes none of it.
        ey = Mathf::Atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    return {PositiveAngle(ex * Mathf::Rad2Deg), PositiveAngle(ey * Mathf::Rad2Deg), PositiveAngle(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // A negative w gives an angle above 180: w = -0.7071 comes out as 270 degrees, not as 90 about
    // the opposite axis.
    angle = 2.0f * Mathf::Acos(cosHalf) * Mathf::Rad2Deg;
    const float sinHalf = Mathf::Sqrt(1.0f - cosHalf * cosHalf);
    // With no turn the vector part is zero and has no direction, so X stands in as the axis.
    axis = sinHalf > 1e-6f ? Vector3(q.x / sinHalf, q.y / sinHalf, q.z / sinHalf) : Vector3::right();
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 z = forward.normalized();
    if (z == Vector3::zero()) return identity();
    const Vector3 x = Vector3::Cross(upwards, z).normalized();
    // Up parallel to forward (or zero) leaves the roll open: take the shortest turn from +Z.
    if (x == Vector3::zero()) return FromToRotation(Vector3::forward(), z);
    // Up is rebuilt from the two perpendicular unit axes, so upwards need not be at right angles
    // to forward.
    return FromAxes(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    const Vector3 from = fromDirection.normalized();
    const Vector3 to = toDirection.normalized();
    if (from == Vector3::zero() || to == Vector3::zero()) return identity();
    const float dot = Vector3::Dot(from, to);
    // Here both the cross product and 1 + dot approach zero, so the general formula below would
    // have no usable axis.
    if (dot < -1.0f + Vector3::kEpsilon) {
        // Opposite directions: half a turn about any axis orthogonal to both.
        Vector3 axis = Vector3::Cross(Vector3::right(), from);
        // The cross product with X vanishes when from lies along X; Y is then perpendicular to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), from);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The half-way quaternion: (from x to, 1 + from . to), normalised.
    const Vector3 c = Vector3::Cross(from, to);
    // The vector part has length sin θ beside 1 + cos θ, a ratio of tan(θ/2), so normalising
    // yields the half angle without an Acos. Turning +X onto +Y gives (0, 0, 1, 1), which becomes
    // (0, 0, 0.7071, 0.7071): 90 degrees about Z.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Rotations that compare equal are 0 degrees apart, not a rounding error's worth.
    if (a == b) return 0.0f;
    // q and -q are the same rotation, so the sign of the dot product is dropped; Min keeps
    // rounding from taking Acos out of its domain. A dot of 0.7071 gives 45 degrees, doubled to
    // 90.
    return Mathf::Acos(Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Negating b keeps its rotation but picks the nearer of its two quaternions, so the blend does
    // not go the long way round. At t = 1 the result may therefore be -b.
    const Quaternion near = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(near, t)));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion near = b;
    if (dot < 0.0f) {
        dot = -dot;
        near = Scaled(b, -1.0f);
    }
    // Nearly the same rotation: the arc is a straight line to float precision.
    if (dot > 0.9995f) return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(near, t)));
    const float theta = Mathf::Acos(dot);
    const float sinTheta = Mathf::Sin(theta);
    // For rotations 90 degrees apart theta is 45 degrees, so at t = 0.5 both weights are 0.3827 /
    // 0.7071, about 0.541.
    const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, wa), Scaled(near, wb)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Angle returns exactly 0 for rotations that compare equal, so this avoids a division by zero
    // and lands on the target itself.
    if (angle == 0.0f) return to;
    // Only the upper end is capped: 30 degrees of a 90 degree gap gives t = 1/3, and a negative
    // delta turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = Mathf::Sqrt(Dot(q, q));
    // An all-zero quaternion, which is what the default constructor makes, ends up here instead of
    // dividing by zero.
    if (length < Mathf::Epsilon) return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Expands the quaternion into its rotation matrix and applies it. The input is not normalised, so
// the matrix is a pure rotation only for a unit quaternion. A 90 degree turn about Y has wy = 1
// and yy = 1, which takes (0, 0, 1) to (1, 0, 0).
Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    const float x2 = rotation.x * 2.0f, y2 = rotation.y * 2.0f, z2 = rotation.z * 2.0f;
    const float xx = rotation.x * x2, yy = rotation.y * y2, zz = rotation.z * z2;
    const float xy = rotation.x * y2, xz = rotation.x * z2, yz = rotation.y * z2;
    const float wx = rotation.w * x2, wy = rotation.w * y2, wz = rotation.w * z2;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

std::string Quaternion::ToString() const { return ToString("F1"); }

std::string Quaternion::ToString(std::string_view format) const {
    return "(" + detail::FloatText(x, format) + ", " + detail::FloatText(y, format) + ", " +
           detail::FloatText(z, format) + ", " + detail::FloatText(w, format) + ")";
}

// Goes with Equals rather than ==: two rotations close enough for == can differ in their
// components and hash differently.
int32_t Quaternion::GetHashCode() const {
    return detail::FloatHash(x) ^ detail::HashShiftLeft(detail::FloatHash(y), 2) ^ (detail::FloatHash(z) >> 2) ^
           (detail::FloatHash(w) >> 1);
}

bool Quaternion::Equals(const Quaternion& other) const {
    return detail::FloatEquals(x, other.x) && detail::FloatEquals(y, other.y) && detail::FloatEquals(z, other.z) &&
           detail::FloatEquals(w, other.w);
}

} // namespace engine

// The registered names are plain strings, so renaming a member does not change them.
ENGINE_REGISTRATION {
    using engine::Quaternion;
    engine::Registration::Struct<Quaternion>("engine.Quaternion")
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Constructor<float, float, float, float>();
}
