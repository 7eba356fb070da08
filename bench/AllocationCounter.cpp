/*
 * Replaces the global new and delete with counting versions over malloc and free, and offers the
 * same for the physics library. The counters use relaxed order, as they only add up and guard no
 * other data.
 */
#include "AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (std::this_thread::get_id() == bench::watchedThread.load(std::memory_order_relaxed))
        bench::watchedThreadAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
void* CountedPhysicsAlloc(size_t size) {
    bench::physicsAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void PhysicsFree(void* memory) { std::free(memory); }
} // namespace

void bench::CountPhysicsAllocations() {
    // Both functions go through malloc and free, so memory from before the hook is freed correctly.
    btAlignedAllocSetCustom(&CountedPhysicsAlloc, &PhysicsFree);
}
