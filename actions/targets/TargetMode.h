#pragma once

#include <cstdint>

namespace skarvel {

/// Where a request's target may come from; bits, tested in this order.
enum class TargetMode : int32_t {
    None = 0,
    /// The object or vector given with the command.
    Explicit = 2,
    /// The actor's perceived target.
    Current = 4,
    /// The actor's perceived secondary target.
    Secondary = 8,
};

constexpr bool HasMode(int32_t mode, TargetMode bit) { return (mode & static_cast<int32_t>(bit)) != 0; }

} // namespace skarvel
