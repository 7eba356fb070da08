#include "core/motion/OscillationAxis.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace skarvel {

namespace {
constexpr float kTwoPi = 2.0f * engine::Mathf::PI;
}

void OscillationAxis::Randomize() {
    amplitude += amplitudeVariance * engine::Random::Range(-1.0f, 1.0f);
    speed += speedVariance * engine::Random::Range(-1.0f, 1.0f);
    phase += phaseVariance * engine::Random::Range(-1.0f, 1.0f);
    angle = phase * kTwoPi;
}

engine::Vector3 OscillationAxis::Advance(float dt) {
    // A zero amplitude has a zero period and would drive the angle to infinity.
    if (amplitude == 0.0f) return engine::Vector3::zero();
    angle += dt * (kTwoPi / (amplitude * 4.0f / speed));
    return direction * (engine::Mathf::Sin(angle) * amplitude);
}

} // namespace skarvel
