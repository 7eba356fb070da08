#pragma once
// What one strike did, OR-ed over every object it found.

#include <cstdint>

namespace skarvel {

enum class AreaHitFlags : int32_t {
    None = 0,
    TouchedSolid = 1,
    PushedBody = 2,
    Damaged = 4,
    Defeated = 8,
    TouchedTrigger = 16,
    ResponseA = 32,
    ResponseB = 64,
};

constexpr AreaHitFlags operator|(AreaHitFlags a, AreaHitFlags b) {
    return static_cast<AreaHitFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AreaHitFlags& operator|=(AreaHitFlags& a, AreaHitFlags b) { return a = a | b; }
constexpr bool HasFlag(AreaHitFlags flags, AreaHitFlags flag) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}
/// Touching a solid, pushing, damaging or defeating; triggers and responses alone are not.
constexpr bool IsSolidHit(AreaHitFlags flags) { return (static_cast<int32_t>(flags) & 0xF) != 0; }

} // namespace skarvel
