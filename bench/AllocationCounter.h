#pragma once
// Counts global heap allocations, so a benchmark can show that a path allocates nothing.

#include <atomic>
#include <cstddef>

namespace bench {
inline std::atomic<size_t> allocations{0};
}
