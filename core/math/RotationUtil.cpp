/*
 * Blends rotations through a midpoint: t = 0.25 is halfway from from to via, 0.5 is via itself,
 * and 0.75 is halfway from via to to.
 */
#include "core/math/RotationUtil.h"

namespace skarvel {

engine::Quaternion RotationUtil::SlerpVia(const engine::Quaternion& from, const engine::Quaternion& to,
                                          const engine::Quaternion& via, float t) {
    if (t <= 0.5f) return engine::Quaternion::Slerp(from, via, 2.0f * t);
    return engine::Quaternion::Slerp(via, to, 2.0f * t - 1.0f);
}

} // namespace skarvel
