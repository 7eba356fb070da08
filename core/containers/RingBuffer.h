#pragma once
// A fixed-capacity first-in, first-out ring of values, written and read in blocks, for
// handing a stream from exactly one writing thread to exactly one reading thread without
// locks. Each side owns its index: it publishes it with release ordering once its copies are
// done and loads the other side's with acquire ordering before it copies, so a stale view
// only ever underestimates (fewer items for the reader, less room for the writer).
// Equal indices mean empty, so one slot always stays free.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/lang/Exceptions.h"

namespace skarvel {

template <class T>
class RingBuffer {
public:
    /// A ring over exactly capacity slots (capacity − 1 of them usable); negative capacities overflow.
    explicit RingBuffer(int32_t capacity) : capacity_(capacity) {
        if (capacity < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
        buffer_ = std::make_unique<T[]>(static_cast<size_t>(capacity));
    }
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    /// The number of slots of the ring.
    int32_t Capacity() const noexcept { return capacity_; }
    /// The number of stored items, as seen from the calling side.
    int32_t Count() const noexcept {
        return Stored(writeIndex_.load(std::memory_order_acquire), readIndex_.load(std::memory_order_acquire));
    }
    /// Capacity − Count; a write fits only when its count is below this.
    int32_t Free() const noexcept { return capacity_ - Count(); }

    /// Appends all items; throws and writes nothing when they do not fit.
    void Write(std::span<const T> items) { Write(items, 0, static_cast<int32_t>(items.size())); }

    /// Appends items[offset .. offset + count − 1]; throws and writes nothing when they do not fit.
    void Write(std::span<const T> items, int32_t offset, int32_t count) {
        const int32_t write = writeIndex_.load(std::memory_order_relaxed);
        const int32_t read = readIndex_.load(std::memory_order_acquire);
        if (Stored(write, read) + static_cast<int64_t>(count) > static_cast<int64_t>(capacity_) - 1)
            throw engine::Exception("The ring buffer has no room for the items written.");
        CheckSourceRange(items.size(), offset, count);
        const T* source = items.data() + offset;
        const int32_t tail = std::min(count, capacity_ - write);
        std::copy_n(source, tail, buffer_.get() + write);
        std::copy_n(source + tail, count - tail, buffer_.get());
        writeIndex_.store(Advance(write, count), std::memory_order_release);
    }

    /// Moves up to destination.size() items out, oldest first; returns how many were moved.
    int32_t Read(std::span<T> destination) {
        const int32_t read = readIndex_.load(std::memory_order_relaxed);
        const int32_t write = writeIndex_.load(std::memory_order_acquire);
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(destination.size()), Stored(write, read)));
        if (n == 0) return 0;
        const int32_t tail = std::min(n, capacity_ - read);
        std::copy_n(buffer_.get() + read, tail, destination.data());
        std::copy_n(buffer_.get(), n - tail, destination.data() + tail);
        readIndex_.store(Advance(read, n), std::memory_order_release);
        return n;
    }

private:
    int32_t Stored(int32_t write, int32_t read) const noexcept {
        return write >= read ? write - read : write + capacity_ - read;
    }
    int32_t Advance(int32_t index, int32_t count) const noexcept {
        return static_cast<int32_t>((static_cast<int64_t>(index) + count) % capacity_);
    }
    // The block copy's own argument checks, made before anything is copied.
    static void CheckSourceRange(size_t length, int32_t offset, int32_t count) {
        if (offset < 0) throw engine::ArgumentOutOfRangeError("sourceIndex", "Non-negative number required.");
        if (count < 0) throw engine::ArgumentOutOfRangeError("length", "Non-negative number required.");
        if (static_cast<size_t>(offset) + static_cast<size_t>(count) > length)
            throw engine::ArgumentError(
                "Source array was not long enough. Check the source index, length, and the array's lower bounds.");
    }

    // The writer's and the reader's index on cache lines of their own, so the two threads
    // do not bounce one line between them.
    static constexpr size_t kLine = 64;
    std::unique_ptr<T[]> buffer_;
    int32_t capacity_;
    alignas(kLine) std::atomic<int32_t> writeIndex_{0};
    alignas(kLine) std::atomic<int32_t> readIndex_{0};
};

} // namespace skarvel
