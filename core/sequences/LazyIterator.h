#pragma once
// The common part of the library's lazy sequences: each is both the sequence and its
// own first enumerator, and every later enumeration gets a fresh copy, so each walk
// starts from the beginning.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/lang/Enumerable.h"

namespace skarvel {

/// Self derives from LazyIterator<T, Self>, is created by std::make_shared, and provides
/// `std::shared_ptr<Self> Clone() const` (same captured arguments, not yet enumerated).
template <class T, class Self>
class LazyIterator : public engine::IEnumerable<T>,
                     public engine::IEnumeratorOf<T>,
                     public std::enable_shared_from_this<Self> {
public:
    /// The first request hands out this object, every later one a fresh copy.
    std::shared_ptr<engine::IEnumeratorOf<T>> GetEnumerator() override {
        int32_t expected = kCreated;
        if (state_.compare_exchange_strong(expected, kStarting)) return this->shared_from_this();
        std::shared_ptr<Self> fresh = static_cast<const Self&>(*this).Clone();
        fresh->state_.store(kStarting);
        return fresh;
    }

    /// The element produced by the last successful MoveNext.
    T CurrentValue() const override { return current_; }

    /// Ends the enumeration; subclasses also release what they walk.
    void Dispose() override { state_.store(kFinished); }

protected:
    static constexpr int32_t kCreated = -2;   // not yet enumerated
    static constexpr int32_t kStarting = 0;   // enumeration requested, not started
    static constexpr int32_t kFinished = -1;  // finished or disposed

    LazyIterator() = default;

    int32_t State() const noexcept { return state_.load(std::memory_order_relaxed); }
    void SetState(int32_t state) noexcept { state_.store(state, std::memory_order_relaxed); }

    T current_{};

private:
    std::atomic<int32_t> state_{kCreated};
};

} // namespace skarvel
