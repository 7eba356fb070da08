#pragma once
// A spring's state (target, position, velocity) and the rotation handling both integrators share.

#include <cmath>
#include <type_traits>

#include "core/springs/Spring.h"
#include "core/springs/SpringValue.h"

namespace skarvel {

template <class T>
class ValueSpring : public Spring<T> {
public:
    /// The value the spring pulls towards.
    T target{};
    /// The current value.
    T position{};
    /// Rate of change of the position per second.
    T velocity{};

protected:
    /// Applies an integrator to each component (position, velocity, target); rotations turn the
    /// shorter way and stay unit length.
    template <class Integrator>
    void StepComponents(Integrator integrate) {
        if constexpr (std::is_same_v<T, engine::Quaternion>) {
            if (engine::Quaternion::Dot(position, target) < 0.0f) target = {-target.x, -target.y, -target.z, -target.w};
        }
        for (int i = 0; i < SpringValue<T>::kCount; ++i)
            integrate(SpringValue<T>::At(position, i), SpringValue<T>::At(velocity, i), SpringValue<T>::At(target, i));
        if constexpr (std::is_same_v<T, engine::Quaternion>) Renormalize(position);
    }

private:
    static void Renormalize(engine::Quaternion& q) {
        const float length = std::sqrt(engine::Quaternion::Dot(q, q));
        if (length > 1e-5f) q = {q.x / length, q.y / length, q.z / length, q.w / length};
        else q = engine::Quaternion::identity();
    }
};

} // namespace skarvel
