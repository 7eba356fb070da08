#pragma once

#include <cstdint>

namespace skarvel {

/// Where a property tween is in its life.
enum class TweenState : int32_t {
    None = 0,     ///< fresh or reset
    Ready = 1,    ///< initialised, not yet stepped
    Started = 2,
    Playing = 3,
    Stopped = 4,
    Failed = 5,
};

} // namespace skarvel
