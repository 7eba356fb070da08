#pragma once

#include <cstdint>

namespace skarvel {

/// Where a target lies seen from an actor; commands name the values.
enum class TargetDirection : int32_t { Front = 0, Above = 1, Behind = 2, Below = 3 };

} // namespace skarvel
