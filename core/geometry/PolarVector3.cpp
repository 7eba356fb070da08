/*
 * Splits a 3D vector into a length and a rotation that carries only its direction, then blends,
 * compares and hashes the two parts separately. Scaling the vector by a positive factor therefore
 * changes Distance alone.
 */
#include "core/geometry/PolarVector3.h"

#include "engine/math/MathDetail.h"
#include "engine/math/Mathf.h"
#include "engine/lang/Box.h"
#include "engine/lang/Format.h"

namespace skarvel {

void PolarVector3::SetFromVector(const engine::Vector3& v) {
    Distance = v.magnitude();
    Rotation = engine::Quaternion::LookRotation(v);
}

PolarVector3 PolarVector3::FromVector(const engine::Vector3& v) {
    PolarVector3 polar;
    polar.SetFromVector(v);
    return polar;
}

PolarVector3 PolarVector3::Lerp(const PolarVector3& a, const PolarVector3& b, float t) {
    // Halfway between length 2 forward and length 4 to the right lies length 3 at 45 degrees.
    return {engine::Mathf::Lerp(a.Distance, b.Distance, t), engine::Quaternion::Slerp(a.Rotation, b.Rotation, t)};
}

int32_t PolarVector3::GetHashCode() const { return engine::detail::FloatHash(Distance) ^ Rotation.GetHashCode(); }

std::string PolarVector3::ToString() const { return engine::Format("({0}, {1})", Distance, Rotation.ToString()); }

// The type test comes first, so As is reached only for a matching box.
bool PolarVector3::Equals(const engine::Box& obj) const { return obj.Is<PolarVector3>() && Equals(obj.As<PolarVector3>()); }

} // namespace skarvel
