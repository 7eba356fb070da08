#pragma once
// The two parameters that shape every damped spring, and the designer's views on them.

#include "engine/math/Mathf.h"

namespace skarvel {

template <class T>
class Spring {
public:
    /// Radians per second.
    float angularFrequency = 5.0f;
    /// 1 is critical damping, below 1 oscillates, above 1 creeps.
    float dampingRatio = 1.0f;

    virtual ~Spring() = default;

    /// Advances the spring by dt seconds.
    virtual void Step(float dt) = 0;

    /// The natural frequency in hertz.
    float Frequency() const { return angularFrequency / (2.0f * engine::Mathf::PI); }
    /// Sets the natural frequency in hertz; the half-life changes with it.
    void set_Frequency(float value) { angularFrequency = value * (2.0f * engine::Mathf::PI); }
    /// Seconds in which the motion's envelope halves.
    float HalfLife() const { return 0.6931472f / (angularFrequency * dampingRatio); }
    /// Sets the half-life through the damping alone, so the swing speed stays.
    void set_HalfLife(float value) { dampingRatio = 0.6931472f / (angularFrequency * value); }
};

} // namespace skarvel
