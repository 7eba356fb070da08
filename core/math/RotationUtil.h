#pragma once

#include "engine/math/Quaternion.h"

namespace skarvel {

struct RotationUtil {
    /// Slerps from -> via over the first half of t and via -> to over the second.
    static engine::Quaternion SlerpVia(const engine::Quaternion& from, const engine::Quaternion& to,
                                       const engine::Quaternion& via, float t);
};

} // namespace skarvel
