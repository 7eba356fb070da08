#pragma once
// A damped spring integrated by semi-implicit Euler: cheaper, stable only for small time steps.

#include "core/springs/ValueSpring.h"

namespace skarvel {

template <class T>
class EulerSpring : public ValueSpring<T> {
public:
    /// Advances position and velocity by dt.
    void Step(float dt) override {
        const float omega = this->angularFrequency;
        const float zeta = this->dampingRatio;
        this->StepComponents([&](float& position, float& velocity, float target) {
            velocity = velocity + velocity * (-2.0f * dt * zeta * omega) + omega * omega * dt * (target - position);
            position = position + velocity * dt;
        });
    }
};

} // namespace skarvel
