#pragma once

#include <cstdint>

namespace engine {

/// Freedom of one axis of a configurable joint.
enum class ConfigurableJointMotion : int32_t { Locked = 0, Limited = 1, Free = 2 };

} // namespace engine
