#pragma once
// The game's eight springs: four value kinds, each with either integrator.

#include "core/springs/EulerSpring.h"
#include "core/springs/ImplicitSpring.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace skarvel {

using FloatSpring = ImplicitSpring<float>;
using QuaternionSpring = ImplicitSpring<engine::Quaternion>;
using Vector2Spring = ImplicitSpring<engine::Vector2>;
using Vector3Spring = ImplicitSpring<engine::Vector3>;
using FloatSpringEuler = EulerSpring<float>;
using QuaternionSpringEuler = EulerSpring<engine::Quaternion>;
using Vector2SpringEuler = EulerSpring<engine::Vector2>;
using Vector3SpringEuler = EulerSpring<engine::Vector3>;

} // namespace skarvel
