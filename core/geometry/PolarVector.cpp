/*
 * Converts between Cartesian and polar form and blends in the polar form, where turning between
 * two directions of equal length keeps that length instead of cutting across. Angles stay in
 * radians throughout; only the text form uses degrees.
 */
#include "core/geometry/PolarVector.h"

#include "core/math/RandomUtil.h"
#include "engine/math/MathDetail.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Box.h"
#include "engine/lang/Format.h"

namespace skarvel {

using engine::Mathf;

void PolarVector::SetFromVector(const engine::Vector2& v) {
    Radius = v.magnitude();
    Angle = Mathf::Atan2(v.y, v.x);
}

engine::Vector2 PolarVector::ToVector() const { return {Radius * Mathf::Cos(Angle), Radius * Mathf::Sin(Angle)}; }

PolarVector PolarVector::FromVector(const engine::Vector2& v) {
    PolarVector polar;
    polar.SetFromVector(v);
    return polar;
}

PolarVector PolarVector::Lerp(const PolarVector& a, const PolarVector& b, float t) {
    // Angles of 170 and -170 degrees blend through 180, not back through 0.
    return {Mathf::Lerp(a.Radius, b.Radius, t), RandomUtil::LerpAngleRadians(a.Angle, b.Angle, t)};
}

int32_t PolarVector::GetHashCode() const {
    // XOR ignores order, so (1, 2) and (2, 1) share a hash.
    return engine::detail::FloatHash(Radius) ^ engine::detail::FloatHash(Angle);
}

std::string PolarVector::ToString() const { return engine::Format("({0}, {1})", Radius, Angle * Mathf::Rad2Deg); }

bool PolarVector::Equals(const engine::Box& obj) const { return obj.Is<PolarVector>() && Equals(obj.As<PolarVector>()); }

} // namespace skarvel
