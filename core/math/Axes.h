#pragma once

#include <cstdint>

namespace skarvel {

/// Vector components as flags; a set of axes is their bitwise or.
enum class Axes : int32_t {
    None = 0,
    X = 2,
    Y = 4,
    Z = 8,
};

constexpr Axes operator|(Axes a, Axes b) { return static_cast<Axes>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); }
constexpr Axes operator&(Axes a, Axes b) { return static_cast<Axes>(static_cast<int32_t>(a) & static_cast<int32_t>(b)); }
constexpr Axes operator~(Axes a) { return static_cast<Axes>(~static_cast<int32_t>(a)); }
/// True when every flag of flag is set in value.
constexpr bool HasFlag(Axes value, Axes flag) { return (value & flag) == flag; }

} // namespace skarvel
