#pragma once

#include <cstdint>

namespace skarvel {

/// What a lock command asks of its key; its member names are command words too.
enum class LockMode : int32_t {
    Free = 0,
    Locked = 1,
    Release = 2,
};

} // namespace skarvel
