#pragma once

#include <cstdint>

namespace engine {

/// How Rigidbody::AddForce and its relatives interpret their vector.
enum class ForceMode : int32_t {
    Force = 0,           ///< newtons, applied over the next physics step (mass counts)
    Impulse = 1,         ///< newton-seconds, applied at once (mass counts)
    VelocityChange = 2,  ///< metres per second, applied at once (mass ignored)
    Acceleration = 5,    ///< metres per second squared, over the next step (mass ignored)
};

} // namespace engine
