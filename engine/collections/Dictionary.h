#pragma once
// engine::Dictionary<K,V>: a hash map that enumerates in the managed runtime's
// order (insertion order, a removed entry's slot taken by the next addition,
// last freed first) and fails an enumeration that outlives a change.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/collections/HashTable.h"
#include "engine/lang/Exceptions.h"

namespace engine {

/// One entry of a Dictionary.
template <class K, class V>
struct KeyValuePair {
    K Key;
    V Value;
    bool operator==(const KeyValuePair&) const = default;
};

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class Dictionary {
    struct KeyOf {
        const K& operator()(const KeyValuePair<K, V>& entry) const noexcept { return entry.Key; }
    };
    struct ValueOf {
        const V& operator()(const KeyValuePair<K, V>& entry) const noexcept { return entry.Value; }
    };
    struct EntryOf {
        const KeyValuePair<K, V>& operator()(const KeyValuePair<K, V>& entry) const noexcept { return entry; }
    };
    using Table = detail::HashTable<KeyValuePair<K, V>, K, KeyOf, Hash, Eq>;

public:
    using Entry = KeyValuePair<K, V>;
    /// Walks the entries; references stay valid until the dictionary next changes.
    using iterator = typename Table::template Iterator<EntryOf>;
    using const_iterator = iterator;

    /// A live view of the keys or values, in the dictionary's order.
    template <class Project>
    class View {
    public:
        using iterator = typename Table::template Iterator<Project>;
        explicit View(const Table& table) : table_(&table) {}
        iterator begin() const { return table_->template Begin<Project>(); }
        iterator end() const { return table_->template End<Project>(); }
        int32_t Count() const noexcept { return table_->Count(); }

    private:
        const Table* table_;
    };
    using KeyCollection = View<KeyOf>;
    using ValueCollection = View<ValueOf>;

    Dictionary() : table_(Hash{}, Eq{}, false) {}
    /// With a key comparer, e.g. OrdinalIgnoreCaseHash and OrdinalIgnoreCaseEqual.
    explicit Dictionary(Hash hash, Eq eq = Eq{}) : table_(std::move(hash), std::move(eq), false) {}
    /// Adds each entry in turn; throws ArgumentError on a duplicate key.
    Dictionary(std::initializer_list<Entry> entries) : Dictionary() {
        for (const Entry& entry : entries) Add(entry.Key, entry.Value);
    }

    /// Adds a new entry; throws ArgumentError when the key is already present.
    void Add(K key, V value) {
        if (table_.Find(key) >= 0) throw ArgumentError("An item with the same key has already been added.");
        table_.Insert(Entry{std::move(key), std::move(value)});
    }
    /// Adds a new entry; false (and nothing changed) when the key is already present.
    bool TryAdd(K key, V value) {
        if (table_.Find(key) >= 0) return false;
        table_.Insert(Entry{std::move(key), std::move(value)});
        return true;
    }
    /// The indexer's set: overwrites the value of a present key in place, else adds.
    void Set(K key, V value) {
        const int32_t index = table_.Find(key);
        if (index < 0) {
            table_.Insert(Entry{std::move(key), std::move(value)});
            return;
        }
        table_.At(index).Value = std::move(value);
        table_.Touch();
    }

    /// The indexer's get: the value of a present key; throws KeyNotFoundError otherwise (never inserts).
    V& operator[](const K& key) { return Get(key); }
    const V& operator[](const K& key) const { return Get(key); }
    /// Same as the indexer's get.
    V& Get(const K& key) { return table_.At(IndexOrThrow(key)).Value; }
    const V& Get(const K& key) const { return table_.At(IndexOrThrow(key)).Value; }

    /// Copies the value into out when the key is present.
    bool TryGetValue(const K& key, V& out) const {
        const int32_t index = table_.Find(key);
        if (index < 0) return false;
        out = table_.At(index).Value;
        return true;
    }
    /// Whether the key is present.
    bool ContainsKey(const K& key) const { return table_.Find(key) >= 0; }
    /// Whether some entry has this value (a linear search).
    bool ContainsValue(const V& value) const {
        for (const V& candidate : Values())
            if (candidate == value) return true;
        return false;
    }
    /// Removes the key's entry; its slot is the next one reused. False when absent.
    bool Remove(const K& key) { return table_.Erase(key); }
    /// Removes every entry.
    void Clear() { table_.Clear(); }
    /// Number of entries.
    int32_t Count() const noexcept { return table_.Count(); }

    /// The keys in enumeration order.
    KeyCollection Keys() const { return KeyCollection(table_); }
    /// The values in enumeration order.
    ValueCollection Values() const { return ValueCollection(table_); }

    iterator begin() const { return table_.template Begin<EntryOf>(); }
    iterator end() const { return table_.template End<EntryOf>(); }

private:
    int32_t IndexOrThrow(const K& key) const {
        const int32_t index = table_.Find(key);
        if (index < 0) throw KeyNotFoundError("The given key was not present in the dictionary.");
        return index;
    }

    Table table_;
};

} // namespace engine
