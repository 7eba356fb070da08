#pragma once
// The physics facade: world gravity and the layer collision matrix, which the physics step reads.

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class Physics {
public:
    /// Acceleration applied to bodies that use gravity ((0, -9.81, 0) by default).
    static Vector3 gravity();
    static void set_gravity(Vector3 value);
    /// True when collisions between the two layers (0 to 31) are ignored.
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    /// Ignores (or restores) collisions between the two layers, both ways.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
};

} // namespace engine
