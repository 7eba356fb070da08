#pragma once
// A damped spring integrated implicitly: stable for any time step.

#include "core/springs/ValueSpring.h"

namespace skarvel {

template <class T>
class ImplicitSpring : public ValueSpring<T> {
public:
    /// Advances position and velocity by dt.
    void Step(float dt) override {
        const float omega = this->angularFrequency;
        const float zeta = this->dampingRatio;
        const float e = 1.0f + 2.0f * dt * zeta * omega;
        const float f = omega * omega * dt * dt;
        const float g = 1.0f / (e + f);
        this->StepComponents([&](float& position, float& velocity, float target) {
            const float newPosition = (position * e + velocity * dt + target * f) * g;
            velocity = (velocity + omega * omega * dt * (target - position)) * g;
            position = newPosition;
        });
    }
};

} // namespace skarvel
