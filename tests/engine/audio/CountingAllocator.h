#pragma once
// Heap allocations made by the calling thread, counted by the test binary's global
// operator new, so a test can show that the audio thread allocates nothing.

#include <cstdint>

namespace engine::testing {

/// Allocations the calling thread has made so far.
uint64_t ThreadAllocations() noexcept;

} // namespace engine::testing
