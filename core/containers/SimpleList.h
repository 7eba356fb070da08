#pragma once
// The library's own growable array list. It keeps no modification counter, so an
// enumeration never fails when the list changes under it: it sees the changes instead.
// Slots at and beyond Count always hold the default value of T.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/containers/SimpleListIterator.h"
#include "core/sequences/SequenceArgument.h"
#include "engine/collections/ArraySort.h"
#include "engine/lang/Enumerable.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

namespace detail {

// What a list's enumerators watch to know that the list still exists. A copy starts without one:
// enumerators belong to the list they were taken from.
class ListLifetime {
public:
    ListLifetime() = default;
    ListLifetime(const ListLifetime&) noexcept {}
    ListLifetime& operator=(const ListLifetime&) noexcept { return *this; }

    /// A handle that expires when the owning list is destroyed.
    std::weak_ptr<const void> Watch() {
        if (!alive_) alive_ = std::make_shared<const bool>(true);
        return alive_;
    }

private:
    std::shared_ptr<const void> alive_;
};

} // namespace detail

template <class T>
class SimpleList : public engine::IEnumerable<T> {
public:
    /// An empty list with no storage.
    SimpleList() = default;

    /// An empty list with room for capacity items.
    explicit SimpleList(int32_t capacity) {
        if (capacity < 0) throw engine::ArgumentOutOfRangeError("capacity", kNonNegative);
        items_.resize(static_cast<size_t>(capacity));
    }

    /// A list of a collection's items, exactly as large as the collection.
    explicit SimpleList(const std::vector<T>& collection) : items_(collection), count_(static_cast<int32_t>(collection.size())) {}

    /// A list of a collection's items; null is refused.
    explicit SimpleList(const std::vector<T>* collection) {
        if (!collection) throw engine::ArgumentNullError("collection");
        items_ = *collection;
        count_ = static_cast<int32_t>(collection->size());
    }

    SimpleList(const SimpleList&) = default;
    SimpleList& operator=(const SimpleList&) = default;
    /// Takes other's items; other is left empty, so its enumerators end instead of reading moved storage.
    SimpleList(SimpleList&& other) noexcept : items_(std::move(other.items_)), count_(std::exchange(other.count_, 0)) {
        other.items_.clear();
    }
    /// Takes other's items; other is left empty.
    SimpleList& operator=(SimpleList&& other) noexcept {
        if (this == &other) return *this;
        items_ = std::move(other.items_);
        count_ = std::exchange(other.count_, 0);
        other.items_.clear();
        return *this;
    }

    /// A list of a lazy sequence's items, added one by one; null is refused.
    explicit SimpleList(const std::shared_ptr<engine::IEnumerable<T>>& collection) {
        if (!collection) throw engine::ArgumentNullError("collection");
        AddEnumerable(*collection);
    }

    /// The length of the storage.
    int32_t Capacity() const noexcept { return static_cast<int32_t>(items_.size()); }
    /// Resizes the storage to exactly value slots; below Count is refused.
    void set_Capacity(int32_t value) {
        if (value < count_) throw engine::ArgumentOutOfRangeError("");
        items_.resize(static_cast<size_t>(value));
    }
    /// The number of items in use.
    int32_t Count() const noexcept { return count_; }
    /// Always false: the list can be changed.
    bool IsReadOnly() const noexcept { return false; }

    /// The item at index, readable and writable.
    T& operator[](int32_t index) {
        CheckAccess(index);
        return items_[static_cast<size_t>(index)];
    }
    /// The item at index.
    const T& operator[](int32_t index) const {
        CheckAccess(index);
        return items_[static_cast<size_t>(index)];
    }

    /// Appends item, growing the storage when it is full.
    void Add(const T& item) {
        if (count_ == Capacity()) GrowIfNeeded(1);
        items_[static_cast<size_t>(count_++)] = item;
    }

    /// Inserts item at index (0 .. Count), moving later items up.
    void Insert(int32_t index, const T& item) {
        CheckIndex(index, count_ + 1);
        if (count_ == Capacity()) GrowIfNeeded(1);
        Shift(index, 1);
        items_[static_cast<size_t>(index)] = item;
    }

    /// Removes the item at index, moving later items down.
    void RemoveAt(int32_t index) {
        CheckIndex(index, count_);
        Shift(index, -1);
    }

    /// Removes the first item equal to item; false when there is none.
    bool Remove(const T& item) {
        const int32_t index = IndexOf(item);
        if (index == -1) return false;
        RemoveAt(index);
        return true;
    }

    /// The first position of an item equal to item, or −1.
    int32_t IndexOf(const T& item) const {
        for (int32_t i = 0; i < count_; ++i)
            if (items_[static_cast<size_t>(i)] == item) return i;
        return -1;
    }

    /// Whether an item equal to item is in the list.
    bool Contains(const T& item) const { return IndexOf(item) != -1; }

    /// Removes every item; the capacity stays.
    void Clear() {
        std::fill(items_.begin(), items_.end(), T{});
        count_ = 0;
    }

    /// Copies the items into array starting at arrayIndex.
    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0) throw engine::ArgumentOutOfRangeError("destinationIndex", kNonNegative);
        if (static_cast<size_t>(arrayIndex) + static_cast<size_t>(count_) > array.size())
            throw engine::ArgumentError(
                "Destination array was not long enough. Check the destination index, length, and the array's lower bounds.",
                "destinationArray");
        std::copy_n(items_.begin(), count_, array.begin() + arrayIndex);
    }

    /// Sorts the items in place with the runtime's (unstable) array sort; an absent comparer is refused.
    template <class Comparer>
    void Sort(const Comparer& comparer) {
        if (detail::IsAbsent(comparer)) throw engine::ArgumentNullError("comparer");
        engine::ArraySort(std::span<T>(items_.data(), static_cast<size_t>(count_)), comparer);
    }

    /// A new enumerator over this list; its MoveNext throws InvalidOperationError once the list is destroyed.
    std::shared_ptr<engine::IEnumeratorOf<T>> GetEnumerator() override {
        return std::make_shared<SimpleListIterator<T>>(this, lifetime_.Watch());
    }

private:
    static constexpr const char* kNonNegative = "Non-negative number required.";

    void GrowIfNeeded(int32_t n) {
        const int32_t needed = count_ + n;
        if (needed > Capacity()) set_Capacity(std::max(std::max(Capacity() * 2, 4), needed));
    }

    void Shift(int32_t start, int32_t delta) {
        if (delta < 0) start -= delta;
        if (start < count_) {
            auto first = items_.begin() + start, last = items_.begin() + count_;
            if (delta > 0) std::move_backward(first, last, last + delta);
            else std::move(first, last, first + delta);
        }
        count_ += delta;
        if (delta < 0) std::fill_n(items_.begin() + count_, -delta, T{});
    }

    // index must lie in 0 .. limit − 1 (limit is Count for access, Count + 1 for insertion).
    static void CheckIndex(int32_t index, int32_t limit) {
        if (index < 0 || index >= limit) throw engine::ArgumentOutOfRangeError("index", kIndexRange);
    }

    void CheckAccess(int32_t index) const {
        if (index >= count_) throw engine::ArgumentOutOfRangeError("index", kIndexRange);
        if (index < 0) throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
    }

    void AddEnumerable(engine::IEnumerable<T>& sequence) {
        for (auto&& item : sequence) Add(item);
    }

    static constexpr const char* kIndexRange =
        "Index was out of range. Must be non-negative and less than the size of the collection.";

    std::vector<T> items_;
    int32_t count_ = 0;
    detail::ListLifetime lifetime_;
};

} // namespace skarvel
