#pragma once

#include <cstdint>

#include "engine/lang/Box.h"

namespace skarvel {

class ITween;

/// What a tween event tells its handlers; each level of the bubbling gets its own copy.
struct TweenEventArgs {
    /// Values of Kind.
    static constexpr int32_t Started = 0;
    static constexpr int32_t Playing = 1;
    static constexpr int32_t Updated = 2;
    static constexpr int32_t Stopped = 3;
    static constexpr int32_t Failed = 4;

    TweenEventArgs(ITween* source, int32_t kind, engine::Box data, int32_t value)
        : Source(source), Kind(kind), Value(value), Data(std::move(data)) {}

    /// The node on which the event was first raised.
    ITween* const Source;
    /// 0 Started, 1 Playing, 2 Updated, 3 Stopped, 4 Failed.
    const int32_t Kind;
    /// For Stopped the stop mode (1 kill, 2 complete, 4 rewind, 8 finished, | 0x10 by conflict); else 0.
    const int32_t Value;
    /// For Failed the failure message; else null.
    const engine::Box Data;
};

} // namespace skarvel
