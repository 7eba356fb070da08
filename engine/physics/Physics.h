#pragma once
// The physics facade; for now the layer collision matrix, which the physics step reads.

#include <cstdint>

namespace engine {

class Physics {
public:
    /// True when collisions between the two layers (0 to 31) are ignored.
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    /// Ignores (or restores) collisions between the two layers, both ways.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
};

} // namespace engine
