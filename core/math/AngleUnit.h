#pragma once

#include <cstdint>

namespace skarvel {

/// The unit an Angle holds its value in; 0 is no unit (a zero-initialised angle).
enum class AngleUnit : int32_t {
    Degrees = 1,
    Radians = 2,
};

} // namespace skarvel
