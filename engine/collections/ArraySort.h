#pragma once
// engine::ArraySort: the managed runtime's unstable introspective sort, step for
// step (insertion sort up to 16 items, median-of-three partitioning, heap sort
// once the depth limit is reached), so that equal items end up exactly where
// the runtime leaves them. Comparers return <0, 0 or >0: a callable taking two
// items, or an object with a Compare member.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lang/Exceptions.h"

namespace engine {

namespace detail {

template <class T, class C>
int CompareItems(C& compare, const T& a, const T& b) {
    if constexpr (std::is_invocable_v<C&, const T&, const T&>)
        return static_cast<int>(compare(a, b));
    else
        return static_cast<int>(compare.Compare(a, b));
}

/// The default order of items that have operator<.
struct DefaultCompare {
    template <class T>
    int operator()(const T& a, const T& b) const {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
};

template <class T, class C>
class IntrospectiveSort {
public:
    static void Sort(std::span<T> keys, C& compare) {
        if (keys.size() > 1) IntroSort(keys, 2 * static_cast<int>(std::bit_width(keys.size())), compare);
    }

private:
    static constexpr size_t kSizeThreshold = 16;

    static void IntroSort(std::span<T> keys, int depthLimit, C& compare) {
        size_t partitionSize = keys.size();
        while (partitionSize > 1) {
            if (partitionSize <= kSizeThreshold) {
                if (partitionSize == 2) {
                    SwapIfGreater(keys, compare, 0, 1);
                    return;
                }
                if (partitionSize == 3) {
                    SwapIfGreater(keys, compare, 0, 1);
                    SwapIfGreater(keys, compare, 0, 2);
                    SwapIfGreater(keys, compare, 1, 2);
                    return;
                }
                InsertionSort(keys.first(partitionSize), compare);
                return;
            }
            if (depthLimit == 0) {
                HeapSort(keys.first(partitionSize), compare);
                return;
            }
            --depthLimit;
            const size_t p = PickPivotAndPartition(keys.first(partitionSize), compare);
            // The pivot is already in place; sort the right side, loop on the left.
            IntroSort(keys.subspan(p + 1, partitionSize - (p + 1)), depthLimit, compare);
            partitionSize = p;
        }
    }

    static void SwapIfGreater(std::span<T> keys, C& compare, size_t i, size_t j) {
        if (CompareItems(compare, keys[i], keys[j]) > 0) std::swap(keys[i], keys[j]);
    }

    static size_t PickPivotAndPartition(std::span<T> keys, C& compare) {
        const ptrdiff_t hi = static_cast<ptrdiff_t>(keys.size()) - 1;
        const ptrdiff_t middle = hi >> 1;
        // Median of three, which also orders the ends so they stop both scans.
        SwapIfGreater(keys, compare, 0, middle);
        SwapIfGreater(keys, compare, 0, hi);
        SwapIfGreater(keys, compare, middle, hi);
        std::swap(keys[middle], keys[hi - 1]);
        const T& pivot = keys[hi - 1];  // stays put while the scans run
        // A comparer that contradicts itself would carry the scans past the ends.
        auto at = [&](ptrdiff_t i) -> const T& {
            if (i < 0 || i > hi) ThrowInconsistent();
            return keys[i];
        };
        ptrdiff_t left = 0, right = hi - 1;
        while (left < right) {
            while (CompareItems(compare, at(++left), pivot) < 0) {
            }
            while (CompareItems(compare, pivot, at(--right)) < 0) {
            }
            if (left >= right) break;
            std::swap(keys[left], keys[right]);
        }
        if (left != hi - 1) std::swap(keys[left], keys[hi - 1]);
        return static_cast<size_t>(left);
    }

    static void HeapSort(std::span<T> keys, C& compare) {
        const size_t n = keys.size();
        for (size_t i = n >> 1; i >= 1; --i) DownHeap(keys, i, n, compare);
        for (size_t i = n; i > 1; --i) {
            std::swap(keys[0], keys[i - 1]);
            DownHeap(keys, 1, i - 1, compare);
        }
    }

    // 1-based heap indices, as the runtime writes it.
    static void DownHeap(std::span<T> keys, size_t i, size_t n, C& compare) {
        T d = std::move(keys[i - 1]);
        try {
            while (i <= n >> 1) {
                size_t child = 2 * i;
                if (child < n && CompareItems(compare, keys[child - 1], keys[child]) < 0) ++child;
                if (!(CompareItems(compare, d, keys[child - 1]) < 0)) break;
                keys[i - 1] = std::move(keys[child - 1]);
                i = child;
            }
        } catch (...) {
            keys[i - 1] = std::move(d);  // a throwing comparer must not lose an item
            throw;
        }
        keys[i - 1] = std::move(d);
    }

    static void InsertionSort(std::span<T> keys, C& compare) {
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            T t = std::move(keys[i + 1]);
            ptrdiff_t j = static_cast<ptrdiff_t>(i);
            try {
                while (j >= 0 && CompareItems(compare, t, keys[j]) < 0) {
                    keys[j + 1] = std::move(keys[j]);
                    --j;
                }
            } catch (...) {
                keys[j + 1] = std::move(t);
                throw;
            }
            keys[j + 1] = std::move(t);
        }
    }

    [[noreturn]] static void ThrowInconsistent() {
        throw ArgumentError(
            "Unable to sort because the IComparer.Compare() method returns inconsistent results. Either a value does "
            "not compare equal to itself, or one value repeatedly compared to another value yields different results.");
    }
};

} // namespace detail

/// Sorts in place with a comparer (a callable or an object with Compare); stateful comparers are used by reference.
template <class T, class Compare>
void ArraySort(std::span<T> items, Compare&& compare) {
    detail::IntrospectiveSort<T, std::remove_reference_t<Compare>>::Sort(items, compare);
}

/// Sorts in place by operator<.
template <class T>
void ArraySort(std::span<T> items) {
    detail::DefaultCompare compare;
    ArraySort(items, compare);
}

/// Sorts a whole list in place with a comparer.
template <class T, class Compare>
void ArraySort(std::vector<T>& items, Compare&& compare) {
    ArraySort(std::span<T>(items), std::forward<Compare>(compare));
}

/// Sorts a whole list in place by operator<.
template <class T>
void ArraySort(std::vector<T>& items) {
    ArraySort(std::span<T>(items));
}

/// Sorts count items from index; throws on a range outside the list.
template <class T, class Compare>
void ArraySort(std::vector<T>& items, int32_t index, int32_t count, Compare&& compare) {
    if (index < 0) throw ArgumentOutOfRangeError("index", "Non-negative number required.");
    if (count < 0) throw ArgumentOutOfRangeError("count", "Non-negative number required.");
    if (items.size() - static_cast<size_t>(index) < static_cast<size_t>(count) || static_cast<size_t>(index) > items.size())
        throw ArgumentError(
            "Offset and length were out of bounds for the array or count is greater than the number of elements from "
            "index to the end of the source collection.");
    ArraySort(std::span<T>(items).subspan(static_cast<size_t>(index), static_cast<size_t>(count)), std::forward<Compare>(compare));
}

/// Sorts count items from index by operator<.
template <class T>
void ArraySort(std::vector<T>& items, int32_t index, int32_t count) {
    ArraySort(items, index, count, detail::DefaultCompare{});
}

} // namespace engine
