/*
 * Produces a sine offset whose frequency follows from amplitude and speed. Randomize has to run
 * before the first Advance, because it is what carries the phase into the running angle; after
 * that each Advance continues from the stored angle.
 */
#include "core/motion/OscillationAxis.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {
constexpr float kTwoPi = 2.0f * engine::Mathf::PI;
}

void OscillationAxis::Randomize() {
    // The spread is added to the configured value in place, so each further call would drift from
    // it.
    amplitude += amplitudeVariance * engine::Random::Range(-1.0f, 1.0f);
    speed += speedVariance * engine::Random::Range(-1.0f, 1.0f);
    phase += phaseVariance * engine::Random::Range(-1.0f, 1.0f);
    // A phase of 0.25 starts the angle at pi / 2, the positive peak.
    angle = phase * kTwoPi;
}

engine::Vector3 OscillationAxis::Advance(float dt) {
    // A zero amplitude has a zero period and would drive the angle to infinity.
    if (amplitude == 0.0f) return engine::Vector3::zero();
    // The period is 4 * amplitude / speed: amplitude 2 at speed 4 takes 2 seconds, so a dt of 0.5
    // adds pi / 2. A speed of 0 makes the period infinite and the angle stands still.
    angle += dt * (kTwoPi / (amplitude * 4.0f / speed));
    return direction * (engine::Mathf::Sin(angle) * amplitude);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::OscillationAxis;
    engine::Registration::Class<OscillationAxis>("skarvel.OscillationAxis")
        .Field("direction", &OscillationAxis::direction)
        .Field("amplitude", &OscillationAxis::amplitude)
        .Field("amplitudeVariance", &OscillationAxis::amplitudeVariance)
        .Field("speed", &OscillationAxis::speed)
        .Field("speedVariance", &OscillationAxis::speedVariance)
        .Field("phase", &OscillationAxis::phase)
        .Field("phaseVariance", &OscillationAxis::phaseVariance)
        .Field("angle", &OscillationAxis::angle, {.attributes = {{std::string(engine::attributes::NonSerialized)}}})
        .Constructor<>();
}
