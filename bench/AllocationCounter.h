#pragma once
// Counts global heap allocations, so a benchmark can show that a path allocates nothing;
// those of one watched thread (the audio thread, say) are counted apart as well, and so are
// the physics library's own, which go through its allocator hook rather than operator new.

#include <atomic>
#include <cstddef>
#include <thread>

namespace bench {
inline std::atomic<size_t> allocations{0};
/// The thread whose allocations watchedThreadAllocations counts; none by default.
inline std::atomic<std::thread::id> watchedThread{};
inline std::atomic<size_t> watchedThreadAllocations{0};
/// The physics library's allocations, once CountPhysicsAllocations has hooked them.
inline std::atomic<size_t> physicsAllocations{0};
/// Routes the physics library's allocations through a counter (malloc and free, as before the hook).
void CountPhysicsAllocations();
}
