#pragma once

#include <cstdint>

namespace engine {

/// The frame a rotation or translation is given in.
enum class Space : int32_t {
    World = 0,
    Self = 1,
};

} // namespace engine
