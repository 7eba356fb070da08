#pragma once
// A sine generator with its own clock, advanced at most once per frame so readers can share it.

#include <memory>

#include "core/math/FloatRange.h"

namespace skarvel {

class SineWave {
public:
    /// Seconds in which the sine argument advances by pi (a full cycle takes twice this).
    float period = 1.0f;
    /// Phase offset in whole cycles.
    float phase = 0.0f;
    /// Scale applied after the offset.
    float amplitude = 1.0f;
    /// Added to the raw sine before scaling.
    float offset = 0.0f;

    /// The wave's value at t seconds.
    float Evaluate(float t) const;
    /// The accumulated time in seconds.
    float Time() const { return time_; }
    /// Sets the time; the wave then does not advance again in this frame.
    void set_Time(float value);
    /// A new continuous range spanning the wave's values.
    std::shared_ptr<FloatRange> Range() const {
        return std::make_shared<FloatRange>((offset - 1.0f) * amplitude, (offset + 1.0f) * amplitude);
    }
    /// Advances by the frame time (once per frame) and returns the value.
    float Value();
    /// Advances by dt (once per frame) and returns the value.
    float Advance(float dt);

private:
    float time_ = 0.0f;
    int lastFrame_ = 0;
};

} // namespace skarvel
