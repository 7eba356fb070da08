#pragma once

#include <cstdint>

namespace skarvel {

/// The host phases passed to ITweenScheduler::Step.
struct TweenPhase {
    /// The host's per-frame callback.
    static constexpr int32_t PerFrame = 2;
    /// The host's fixed-step callback.
    static constexpr int32_t FixedStep = 4;
    /// The host's late callback.
    static constexpr int32_t Late = 8;
};

} // namespace skarvel
