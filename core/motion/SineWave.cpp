/*
 * Turns an accumulated time into a scaled sine; Value and Advance share one clock, guarded by the
 * number of the frame that last set it.
 */
#include "core/motion/SineWave.h"

#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

float SineWave::Evaluate(float t) const {
    // With period 1, phase 0, offset 1 and amplitude 2, t = 0.5 gives (1 + 1) * 2 = 4.
    return (engine::Mathf::Sin(t * engine::Mathf::PI / period + phase * 2.0f * engine::Mathf::PI) + offset) * amplitude;
}

void SineWave::set_Time(float value) {
    time_ = value;
    lastFrame_ = engine::Time::frameCount();
}

float SineWave::Value() { return Advance(engine::Time::deltaTime()); }

float SineWave::Advance(float dt) {
    // The first call in a frame decides the step; later calls in that frame ignore their dt and
    // read the same time.
    if (lastFrame_ != engine::Time::frameCount()) set_Time(time_ + dt);
    return Evaluate(time_);
}

} // namespace skarvel

RTTR_REGISTRATION {
    using skarvel::SineWave;
    engine::Registration::Class<SineWave>("skarvel.SineWave")
        .Field("period", &SineWave::period)
        .Field("phase", &SineWave::phase)
        .Field("amplitude", &SineWave::amplitude)
        .Field("offset", &SineWave::offset)
        .Constructor<>();
}
