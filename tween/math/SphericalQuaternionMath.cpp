/*
 * Interpolates rotations from the two ends alone, so the delta from Difference goes unread in
 * Interpolate.
 */
#include "tween/math/SphericalQuaternionMath.h"

namespace skarvel {

using engine::Quaternion;

Quaternion SphericalQuaternionMath::Difference(const Quaternion&, const Quaternion&, engine::Box&) {
    return Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
}

Quaternion SphericalQuaternionMath::Add(const Quaternion& value, const Quaternion& delta, engine::Box&) {
    // Operand order matters: quaternion products do not commute, so delta * value is generally
    // another rotation.
    return value * delta;
}

Quaternion SphericalQuaternionMath::Interpolate(const Quaternion& from, const Quaternion& to, const Quaternion&,
                                                engine::Box&, float t) {
    return Quaternion::Slerp(from, to, t);
}

} // namespace skarvel
