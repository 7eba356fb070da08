#pragma once
// How many transform writes the process has seen: a number that only grows, so a
// reader that remembers it knows whether any transform moved since it last looked.

#include <cstdint>

namespace engine {

/// The count of transform writes so far (every write to a pose, scale or parent counts).
uint64_t TransformWriteCount() noexcept;

} // namespace engine
