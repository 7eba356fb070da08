#pragma once
// The query-mode word every button, axis and vector query carries: the reading in
// bits 0-1, the claim bits in bits 2-6.

#include <cstdint>

namespace skarvel::QueryMode {

inline constexpr int32_t kReadingMask = 0x3;
/// Readings: processed with claims, raw (claims ignored), processed with claims ignored.
inline constexpr int32_t kNormal = 0;
inline constexpr int32_t kRaw = 1;
inline constexpr int32_t kIgnoreClaims = 2;

inline constexpr int32_t kClaimMask = 0x7C;
/// Claimed for the current frame only.
inline constexpr int32_t kFrame = 4;
/// Claimed until the control is released.
inline constexpr int32_t kUntilRelease = 8;
/// Carried along, no effect of its own.
inline constexpr int32_t kMark = 16;
/// A claimed control still answers normal queries.
inline constexpr int32_t kVisible = 32;
/// While held, a normal query gets through again after the repeat delay, then every interval.
inline constexpr int32_t kRepeat = 64;

/// The words the game uses.
inline constexpr int32_t kHeld = 2;
inline constexpr int32_t kDown = kUntilRelease | kVisible;
inline constexpr int32_t kRepeating = kVisible | kRepeat;

inline int32_t Reading(int32_t mode) { return mode & kReadingMask; }

} // namespace skarvel::QueryMode
