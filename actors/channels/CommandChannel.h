#pragma once
// The actor's channels: single-bit resources a command occupies while it runs. Scene
// files write masks of them as numbers, so the bits are fixed.

#include <array>
#include <cstddef>
#include <cstdint>

namespace skarvel {

enum class CommandChannel : int32_t {
    None = 0,
    Locomotion = 1,
    Facing = 2,
    Body = 4,
    Hands = 8,
    Head = 16,
    Voice = 32,
    Pose = 64,
    Script = 128,
};

/// The nonzero members in ascending order; every channel loop walks them so.
inline constexpr std::array<int32_t, 8> kCommandChannels{1, 2, 4, 8, 16, 32, 64, 128};

/// Equality and hash of channel values for the slot map: the hash is the value itself.
struct ChannelComparer {
    bool operator()(int32_t a, int32_t b) const noexcept { return a == b; }
    size_t operator()(int32_t channel) const noexcept { return static_cast<size_t>(static_cast<uint32_t>(channel)); }
};

} // namespace skarvel
