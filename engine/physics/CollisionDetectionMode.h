#pragma once

#include <cstdint>

namespace engine {

/// Discrete or swept collision detection for a fast body.
enum class CollisionDetectionMode : int32_t {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

} // namespace engine
