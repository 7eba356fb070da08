#pragma once

#include <cstdint>

namespace engine {

/// How the friction or bounciness of two touching colliders is combined. When the two
/// materials ask for different modes, the one later in Average, Minimum, Multiply, Maximum wins.
enum class PhysicMaterialCombine : int32_t { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

} // namespace engine
