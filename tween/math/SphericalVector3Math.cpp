/*
 * Interpolates vectors with Slerp between the two ends, so the zero delta from Difference goes
 * unread there, while Add is plain vector addition.
 */
#include "tween/math/SphericalVector3Math.h"

namespace skarvel {

using engine::Vector3;

Vector3 SphericalVector3Math::Difference(const Vector3&, const Vector3&, engine::Box&) { return Vector3(); }

Vector3 SphericalVector3Math::Add(const Vector3& value, const Vector3& delta, engine::Box&) { return value + delta; }

Vector3 SphericalVector3Math::Interpolate(const Vector3& from, const Vector3& to, const Vector3&, engine::Box&,
                                          float t) {
    return Vector3::Slerp(from, to, t);
}

} // namespace skarvel
