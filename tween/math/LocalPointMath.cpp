/*
 * Steers a vector toward a point held in a frame's local space. The world end is known only once
 * Interpolate reads the frame, so Difference and Add return zero and no delta is used.
 */
#include "tween/math/LocalPointMath.h"

namespace skarvel {

const std::shared_ptr<LocalPointMath>& LocalPointMath::Instance() {
    static const std::shared_ptr<LocalPointMath> instance = std::make_shared<LocalPointMath>();
    return instance;
}

engine::Vector3 LocalPointMath::Difference(const engine::Vector3&, const engine::Vector3&, engine::Box&) {
    return engine::Vector3::zero();
}

engine::Vector3 LocalPointMath::Add(const engine::Vector3&, const engine::Vector3&, engine::Box&) {
    return engine::Vector3::zero();
}

engine::Vector3 LocalPointMath::Interpolate(const engine::Vector3& from, const engine::Vector3& to,
                                            const engine::Vector3&, engine::Box& state, float t) {
    const auto frame = state.As<engine::Ref<engine::Transform>>();
    // Lerp clamps t, so overshooting eases stop at the end. With an unrotated, unscaled frame at
    // (10,0,0), to = (1,0,0) becomes (11,0,0); from (1,0,0) at t = 0.5 gives (6,0,0).
    return engine::Vector3::Lerp(from, frame->TransformPoint(to), t);
}

} // namespace skarvel
