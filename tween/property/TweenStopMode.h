#pragma once

#include <cstdint>

namespace skarvel {

/// How a tween stopped; the Stopped event adds 0x10 when a conflicting tween caused it.
enum class TweenStopMode : int32_t {
    Kill = 1,      ///< leave the value
    Complete = 2,  ///< write the end value
    Rewind = 4,    ///< write the start value
    Finished = 8,  ///< ran to its end
};

} // namespace skarvel
