#pragma once

#include "engine/math/Vector3.h"
#include "tween/math/IValueMath.h"
#include "tween/math/SphericalMathBase.h"

namespace skarvel {

/// Swings a Vector3 along an arc to the end value; t is clamped to 0..1.
class SphericalVector3Math final : public SphericalMathBase, public IValueMath<engine::Vector3> {
public:
    /// The zero vector: the arc is defined by the ends alone.
    engine::Vector3 Difference(const engine::Vector3& from, const engine::Vector3& to, engine::Box& state) override;
    /// value + delta.
    engine::Vector3 Add(const engine::Vector3& value, const engine::Vector3& delta, engine::Box& state) override;
    /// Vector3::Slerp(from, to, t); the delta is ignored.
    engine::Vector3 Interpolate(const engine::Vector3& from, const engine::Vector3& to, const engine::Vector3& delta,
                                engine::Box& state, float t) override;
};

} // namespace skarvel
