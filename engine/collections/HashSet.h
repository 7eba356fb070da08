#pragma once
// engine::HashSet<T>: a hash set that enumerates in the managed runtime's order
// (insertion order, a removed item's slot taken by the next addition, last freed
// first; removing the last item starts the order over) and fails an enumeration
// that outlives a change.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/collections/HashTable.h"

namespace engine {

template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class HashSet {
    struct Self {
        const T& operator()(const T& item) const noexcept { return item; }
    };
    using Table = detail::HashTable<T, T, Self, Hash, Eq>;

public:
    /// Walks the items; references stay valid until the set next changes.
    using iterator = typename Table::template Iterator<Self>;
    using const_iterator = iterator;

    HashSet() : table_(Hash{}, Eq{}, true) {}
    /// With an item comparer, e.g. OrdinalIgnoreCaseHash and OrdinalIgnoreCaseEqual.
    explicit HashSet(Hash hash, Eq eq = Eq{}) : table_(std::move(hash), std::move(eq), true) {}
    /// Adds each item in turn, skipping duplicates.
    HashSet(std::initializer_list<T> items) : HashSet() { UnionWith(items); }

    /// Adds the item; false when it was already present.
    bool Add(T item) {
        if (table_.Find(item) >= 0) return false;
        table_.Insert(std::move(item));
        return true;
    }
    /// Removes the item; false when absent.
    bool Remove(const T& item) { return table_.Erase(item); }
    /// Whether the item is present.
    bool Contains(const T& item) const { return table_.Find(item) >= 0; }
    /// Removes every item.
    void Clear() { table_.Clear(); }
    /// Number of items.
    int32_t Count() const noexcept { return table_.Count(); }

    /// Adds every item of other, in other's order.
    template <class Range>
    void UnionWith(const Range& other) {
        for (const auto& item : other) Add(item);
    }
    void UnionWith(std::initializer_list<T> other) { UnionWith<std::initializer_list<T>>(other); }

    /// Removes every item of other.
    template <class Range>
    void ExceptWith(const Range& other) {
        if (static_cast<const void*>(&other) == this) {
            Clear();
            return;
        }
        for (const auto& item : other) Remove(item);
    }

    /// Keeps only the items also in other; removals go in this set's order.
    template <class Range>
    void IntersectWith(const Range& other) {
        if (static_cast<const void*>(&other) == this) return;
        HashSet keep(table_.hasher(), table_.equality());
        for (const auto& item : other)
            if (Contains(item)) keep.Add(item);
        std::vector<T> drop;
        for (const T& item : *this)
            if (!keep.Contains(item)) drop.push_back(item);
        for (const T& item : drop) Remove(item);
    }

    iterator begin() const { return table_.template Begin<Self>(); }
    iterator end() const { return table_.template End<Self>(); }

private:
    Table table_;
};

} // namespace engine
