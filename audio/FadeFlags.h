#pragma once
// Update flags shared by the fades of voices and groups.

#include <cstdint>

namespace skarvel {

/// Fades step every frame, in real time, so a paused game still fades its sound.
inline constexpr int32_t kFadeUpdateFlags = 0x42;
/// The scheduled voice's fades: every frame, in unscaled time.
inline constexpr int32_t kScheduledFadeUpdateFlags = 0x22;

} // namespace skarvel
