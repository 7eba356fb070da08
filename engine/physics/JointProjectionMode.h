#pragma once

#include <cstdint>

namespace engine {

/// Whether a joint that drifts too far is snapped back.
enum class JointProjectionMode : int32_t { None = 0, PositionAndRotation = 1, PositionOnly = 2 };

} // namespace engine
