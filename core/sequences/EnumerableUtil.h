#pragma once
// Generic helpers over sequences, arrays, lists and hash sets, and the lazy sequence
// operations. A sequence is any range (std::vector, engine::HashSet, an engine::IEnumerable)
// or a pointer to one; range-for disposes an enumerator on every way out.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/sequences/AppendIterator.h"
#include "core/sequences/InvokeAllIterator.h"
#include "core/sequences/PrependIterator.h"
#include "core/sequences/SequenceArgument.h"
#include "engine/runtime/Enumerable.h"
#include "engine/runtime/Exceptions.h"

namespace skarvel {

class EnumerableUtil {
public:
    /// Calls action with every item, in enumeration order.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& items, const Action& action) {
        auto* sequence = detail::PointerTo(items);
        if (!sequence) throw engine::NullReferenceError(kNullReference);
        for (auto&& item : *sequence) {
            if (detail::IsAbsent(action)) throw engine::NullReferenceError(kNullReference);
            std::invoke(action, item);
        }
    }

    /// Adds every item to the set in enumeration order; items already present stay once.
    template <class Set, class Sequence>
    static void AddRange(Set&& set, Sequence&& items) {
        auto* sequence = detail::PointerTo(items);
        if (!sequence) throw engine::NullReferenceError(kNullReference);
        auto* target = detail::PointerTo(set);
        for (auto&& item : *sequence) {
            if (!target) throw engine::NullReferenceError(kNullReference);
            target->Add(item);
        }
    }

    /// Replaces each element, from index 0 upwards, by function(element).
    template <class Array, class Function>
    static void MapInPlace(Array&& array, const Function& function) {
        auto* elements = detail::PointerTo(array);
        if (!elements) throw engine::NullReferenceError(kNullReference);
        for (auto& element : *elements) {
            if (detail::IsAbsent(function)) throw engine::NullReferenceError(kNullReference);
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

private:
    static constexpr const char* kNullReference = "Object reference not set to an instance of an object.";
};

} // namespace skarvel
