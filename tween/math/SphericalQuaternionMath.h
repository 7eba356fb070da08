#pragma once

#include "engine/math/Quaternion.h"
#include "tween/math/IValueMath.h"
#include "tween/math/SphericalMathBase.h"

namespace skarvel {

/// Rotates a Quaternion along the shortest arc to the end value; t is clamped to 0..1.
class SphericalQuaternionMath final : public SphericalMathBase, public IValueMath<engine::Quaternion> {
public:
    /// The all-zero quaternion: the arc is defined by the ends alone.
    engine::Quaternion Difference(const engine::Quaternion& from, const engine::Quaternion& to,
                                  engine::Box& state) override;
    /// value * delta (the rotation delta applied after value).
    engine::Quaternion Add(const engine::Quaternion& value, const engine::Quaternion& delta,
                           engine::Box& state) override;
    /// Quaternion::Slerp(from, to, t); the delta is ignored.
    engine::Quaternion Interpolate(const engine::Quaternion& from, const engine::Quaternion& to,
                                   const engine::Quaternion& delta, engine::Box& state, float t) override;
};

} // namespace skarvel
