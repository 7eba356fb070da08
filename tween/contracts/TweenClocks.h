#pragma once
// The three clocks a tween can run on, read once for a whole group step: within
// one step they do not change, and reading them per tween cost more than the
// tween's own arithmetic.

#include <cstdint>

#include "engine/time/Time.h"

namespace skarvel {

struct TweenClocks {
    /// Which clock: update flags 0x20 the unscaled one, else 0x40 real time, else game time.
    enum Clock : uint8_t { Game = 0, Unscaled = 1, Real = 2 };

    /// Seconds, by Clock.
    float seconds[3] = {0.0f, 0.0f, 0.0f};

    /// The engine's clocks now.
    static TweenClocks Now() {
        return TweenClocks{{engine::Time::time(), engine::Time::unscaledTime(), engine::Time::realtimeSinceStartup()}};
    }
    /// The clock the update flags choose.
    static constexpr Clock Of(int32_t updateFlags) noexcept {
        return (updateFlags & 0x20) ? Unscaled : (updateFlags & 0x40) ? Real : Game;
    }
    /// Now on the clock the update flags choose.
    float At(int32_t updateFlags) const noexcept { return seconds[Of(updateFlags)]; }
};

} // namespace skarvel
