#pragma once
// Generic helpers over sequences, arrays, lists and hash sets, and the lazy sequence
// operations. A sequence is any range (std::vector, engine::HashSet, an engine::IEnumerable)
// or a pointer to one; range-for disposes an enumerator on every way out.

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/sequences/AppendIterator.h"
#include "core/sequences/InvokeAllIterator.h"
#include "core/sequences/PrependIterator.h"
#include "core/sequences/SequenceArgument.h"
#include "engine/lang/Enumerable.h"
#include "engine/math/Random.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

class EnumerableUtil {
public:
    /// Calls action with every item, in enumeration order.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& items, const Action& action) {
        auto* sequence = detail::PointerTo(items);
        if (!sequence) throw engine::NullReferenceError();
        for (auto&& item : *sequence) {
            if (detail::IsAbsent(action)) throw engine::NullReferenceError();
            std::invoke(action, item);
        }
    }

    /// Adds every item to the set in enumeration order; items already present stay once.
    template <class Set, class Sequence>
    static void AddRange(Set&& set, Sequence&& items) {
        auto* sequence = detail::PointerTo(items);
        if (!sequence) throw engine::NullReferenceError();
        auto* target = detail::PointerTo(set);
        for (auto&& item : *sequence) {
            if (!target) throw engine::NullReferenceError();
            target->Add(item);
        }
    }

    /// Replaces each element, from index 0 upwards, by function(element).
    template <class Array, class Function>
    static void MapInPlace(Array&& array, const Function& function) {
        auto* elements = detail::PointerTo(array);
        if (!elements) throw engine::NullReferenceError();
        for (auto& element : *elements) {
            if (detail::IsAbsent(function)) throw engine::NullReferenceError();
            element = std::invoke(function, element);
        }
    }

    /// The list with room for at least capacity items; an absent list becomes a new one. Never lowers a capacity.
    template <class T>
    static std::shared_ptr<std::vector<T>> EnsureCapacity(std::shared_ptr<std::vector<T>> list, int32_t capacity) {
        if (!list) {
            if (capacity < 0) throw engine::ArgumentOutOfRangeError("capacity", "Non-negative number required.");
            list = std::make_shared<std::vector<T>>();
            list->reserve(static_cast<size_t>(capacity));
            return list;
        }
        EnsureCapacity(list.get(), capacity);
        return list;
    }

    /// Raises a present list's capacity to at least capacity; an absent list stays absent.
    template <class T>
    static void EnsureCapacity(std::vector<T>* list, int32_t capacity) {
        if (list && capacity > 0 && list->capacity() < static_cast<size_t>(capacity))
            list->reserve(static_cast<size_t>(capacity));
    }

    /// A lazy sequence of the source's items followed by item.
    template <class T>
    static std::shared_ptr<engine::IEnumerable<T>> Append(std::shared_ptr<engine::IEnumerable<T>> source,
                                                          std::type_identity_t<T> item) {
        return std::make_shared<AppendIterator<T>>(std::move(source), std::move(item));
    }

    /// A lazy sequence of item followed by the source's items.
    template <class T>
    static std::shared_ptr<engine::IEnumerable<T>> Prepend(std::shared_ptr<engine::IEnumerable<T>> source,
                                                           std::type_identity_t<T> item) {
        return std::make_shared<PrependIterator<T>>(std::move(source), std::move(item));
    }

    /// A lazy sequence of each member's result for the given arguments (zero to three).
    template <class R, class... A>
    static std::shared_ptr<engine::IEnumerable<R>> InvokeAll(const engine::MulticastDelegate<R(A...)>& function,
                                                             std::type_identity_t<std::decay_t<A>>... arguments) {
        static_assert(sizeof...(A) <= 3, "InvokeAll takes up to three arguments");
        return std::make_shared<InvokeAllIterator<R(A...)>>(function, std::make_tuple(std::move(arguments)...));
    }

    /// Permutes an array or list in place (each position swapped with a random one at or after it).
    template <class List>
    static void Shuffle(List&& list) {
        auto* items = detail::PointerTo(list);
        if (!items) throw engine::NullReferenceError();
        const int32_t n = detail::CountOf(*items);
        if (n - 1 < 1) return;
        for (int32_t i = 0; i < n - 1; ++i) {
            const int32_t j = engine::Random::Range(i, n);
            auto held = (*items)[i];
            (*items)[i] = (*items)[j];
            (*items)[j] = std::move(held);
        }
    }

    /// One element of an array (uniformly) or of a sequence (uniformly by position).
    template <class Sequence>
    static auto RandomElement(Sequence&& items) {
        auto* sequence = detail::PointerTo(items);
        if constexpr (detail::Indexable<decltype(*sequence)>) {
            if (!sequence) throw engine::NullReferenceError();
            return DrawAt(*sequence);
        } else {
            using T = std::remove_cvref_t<decltype(*sequence->begin())>;
            if (!sequence) throw engine::ArgumentNullError("source");
            int32_t count = 0;
            for (auto&& item : *sequence) {
                (void)item;
                ++count;
            }
            const int32_t index = engine::Random::Range(0, count);
            int32_t position = 0;
            for (auto&& item : *sequence)
                if (position++ == index) return T(item);
            throw engine::ArgumentOutOfRangeError("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
    }

    /// A uniformly drawn element that satisfies predicate, or absent after 101 draws that found none.
    template <class Array, class Predicate>
    static auto RandomElement(Array&& array, const Predicate& predicate) {
        auto* elements = detail::PointerTo(array);
        if (!elements) throw engine::NullReferenceError();
        using T = std::remove_cvref_t<decltype((*elements)[0])>;
        for (int i = 0; i < kElementDraws; ++i) {
            T element = DrawAt(*elements);
            if (detail::IsAbsent(predicate)) throw engine::NullReferenceError();
            if (std::invoke(predicate, element)) return element;
        }
        return T{};
    }

    /// An item drawn with probability proportional to its Weight; absent when none is drawn
    /// (no items, all weights zero, or a random value of exactly 1). A sequence is walked twice.
    template <class Sequence>
    static auto PickWeighted(Sequence&& items) {
        auto* sequence = detail::PointerTo(items);
        if (!sequence) throw engine::NullReferenceError();
        using T = std::remove_cvref_t<decltype(*std::begin(*sequence))>;
        float total = 0.0f;
        for (auto&& item : *sequence) total += WeightOf(item);
        const float target = total * engine::Random::value();
        float running = 0.0f;
        for (auto&& item : *sequence) {
            const float weight = WeightOf(item);
            if (running <= target && target < running + weight) return T(item);
            running += weight;
        }
        return T{};
    }

private:
    // Draws before giving up. The exact count matters: it fixes how much of the random sequence a
    // failed pick uses, and so every later draw of a stepped run.
    static constexpr int kElementDraws = 101;

    template <class Array>
    static auto DrawAt(Array& elements) {
        const int32_t index = engine::Random::Range(0, detail::CountOf(elements));
        if (index < 0 || index >= detail::CountOf(elements))
            throw engine::IndexOutOfRangeError("Index was outside the bounds of the array.");
        return std::remove_cvref_t<decltype(elements[0])>(elements[index]);
    }

    template <class Item>
    static float WeightOf(const Item& item) {
        if constexpr (requires { item->Weight(); }) {
            if (!item) throw engine::NullReferenceError();
            return item->Weight();
        } else {
            return item.Weight();
        }
    }
};

} // namespace skarvel
