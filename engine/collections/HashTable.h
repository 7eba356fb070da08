#pragma once
// The storage behind Dictionary and HashSet, laid out as the managed runtime
// lays out its hash tables: a slot array in insertion order, buckets chaining
// slots by index, and a free list of removed slots reused last-freed-first.
// Enumeration walks the slot array in index order, which is what gives the
// runtime's order after removals (A, B, C, remove B, add D: A, D, C).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lang/Exceptions.h"

namespace engine::detail {

/// Item is what a slot holds; KeyOf reads its key.
template <class Item, class Key, class KeyOf, class Hash, class Eq>
class HashTable {
public:
    /// When set, removing the last item starts the slot array over (as the runtime's set does).
    HashTable(Hash hash, Eq eq, bool restartWhenEmpty) : hash_(std::move(hash)), eq_(std::move(eq)), restartWhenEmpty_(restartWhenEmpty) {}
    HashTable(const HashTable&) = default;
    HashTable& operator=(const HashTable&) = default;
    /// Leaves the source empty and usable; its running walks fail.
    HashTable(HashTable&& other) noexcept
        : slots_(std::move(other.slots_)),
          buckets_(std::move(other.buckets_)),
          shift_(other.shift_),
          freeList_(other.freeList_),
          freeCount_(other.freeCount_),
          version_(other.version_),
          hash_(other.hash_),
          eq_(other.eq_),
          restartWhenEmpty_(other.restartWhenEmpty_) {
        other.Reset();
    }
    HashTable& operator=(HashTable&& other) noexcept {
        if (this == &other) return *this;
        slots_ = std::move(other.slots_);
        buckets_ = std::move(other.buckets_);
        shift_ = other.shift_;
        freeList_ = other.freeList_;
        freeCount_ = other.freeCount_;
        version_ = other.version_ + 1;  // walks over the old contents fail
        hash_ = other.hash_;
        eq_ = other.eq_;
        restartWhenEmpty_ = other.restartWhenEmpty_;
        other.Reset();
        return *this;
    }

    /// Walks the occupied slots in index order; throws when the table changed since the walk began.
    template <class Project>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_cvref_t<decltype(Project{}(std::declval<const Item&>()))>;
        using difference_type = std::ptrdiff_t;
        using reference = const value_type&;
        using pointer = const value_type*;

        Iterator() = default;
        Iterator(const HashTable* table, size_t index) : table_(table), index_(index), version_(table->version_) { SkipFree(); }

        reference operator*() const { return Project{}(*table_->slots_[index_].item); }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            if (version_ != table_->version_)
                throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
            ++index_;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const noexcept { return index_ == other.index_; }

    private:
        void SkipFree() {
            while (index_ < table_->slots_.size() && !table_->slots_[index_].item) ++index_;
        }
        const HashTable* table_ = nullptr;
        size_t index_ = 0;
        uint32_t version_ = 0;
    };

    template <class Project>
    Iterator<Project> Begin() const { return Iterator<Project>(this, 0); }
    template <class Project>
    Iterator<Project> End() const { return Iterator<Project>(this, slots_.size()); }

    /// Index of the slot holding key, or -1.
    int32_t Find(const Key& key) const {
        if (buckets_.empty()) return -1;
        const size_t hash = hash_(key);
        for (int32_t i = buckets_[BucketOf(hash)] - 1; i >= 0; i = slots_[i].next) {
            const Slot& slot = slots_[i];
            if (slot.hash == hash && eq_(KeyOf{}(*slot.item), key)) return i;
        }
        return -1;
    }

    /// Stores an item whose key is not present; returns its slot index.
    int32_t Insert(Item item) {
        const size_t hash = hash_(KeyOf{}(item));
        int32_t index;
        if (freeCount_ > 0) {
            index = freeList_;
            freeList_ = slots_[index].next;
            --freeCount_;
        } else {
            if (slots_.size() == buckets_.size()) Grow();
            index = static_cast<int32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        int32_t& bucket = buckets_[BucketOf(hash)];
        slot.hash = hash;
        slot.next = bucket - 1;
        slot.item.emplace(std::move(item));
        bucket = index + 1;
        ++version_;
        return index;
    }

    /// Removes the item with key; false when absent.
    bool Erase(const Key& key) {
        if (buckets_.empty()) return false;
        const size_t hash = hash_(key);
        int32_t& head = buckets_[BucketOf(hash)];
        for (int32_t i = head - 1, last = -1; i >= 0; last = i, i = slots_[i].next) {
            Slot& slot = slots_[i];
            if (slot.hash != hash || !eq_(KeyOf{}(*slot.item), key)) continue;
            if (last < 0)
                head = slot.next + 1;
            else
                slots_[last].next = slot.next;
            slot.item.reset();
            slot.next = freeList_;
            freeList_ = i;
            ++freeCount_;
            ++version_;
            if (restartWhenEmpty_ && Count() == 0) {
                slots_.clear();
                freeList_ = -1;
                freeCount_ = 0;
            }
            return true;
        }
        return false;
    }

    void Clear() {
        if (Count() == 0 && freeCount_ == 0) return;
        slots_.clear();
        std::fill(buckets_.begin(), buckets_.end(), 0);
        freeList_ = -1;
        freeCount_ = 0;
        ++version_;
    }

    /// Marks a change made in place (a value overwritten), so running walks fail.
    void Touch() noexcept { ++version_; }

    Item& At(int32_t index) { return *slots_[index].item; }
    const Item& At(int32_t index) const { return *slots_[index].item; }
    int32_t Count() const noexcept { return static_cast<int32_t>(slots_.size()) - freeCount_; }
    const Hash& hasher() const noexcept { return hash_; }
    const Eq& equality() const noexcept { return eq_; }

private:
    void Reset() noexcept {
        slots_.clear();
        buckets_.clear();
        shift_ = 64;
        freeList_ = -1;
        freeCount_ = 0;
        ++version_;
    }

    struct Slot {
        size_t hash = 0;
        // Next slot in the bucket's chain, or in the free list for a free slot; -1 ends both.
        int32_t next = -1;
        std::optional<Item> item;
    };

    // Fibonacci hashing spreads the identity hashes of integers over the table.
    size_t BucketOf(size_t hash) const noexcept { return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_); }

    // Only called with no free slots, so every slot is occupied and its chain link can be rebuilt.
    void Grow() {
        const size_t size = buckets_.empty() ? 4 : buckets_.size() * 2;
        buckets_.assign(size, 0);
        shift_ = 64;
        for (size_t n = size; n > 1; n >>= 1) --shift_;
        slots_.reserve(size);
        for (size_t i = 0; i < slots_.size(); ++i) {
            int32_t& bucket = buckets_[BucketOf(slots_[i].hash)];
            slots_[i].next = bucket - 1;
            bucket = static_cast<int32_t>(i) + 1;
        }
    }

    std::vector<Slot> slots_;
    // 1-based slot index of each chain's head; 0 is an empty bucket.
    std::vector<int32_t> buckets_;
    int shift_ = 64;
    int32_t freeList_ = -1;
    int32_t freeCount_ = 0;
    uint32_t version_ = 0;
    Hash hash_;
    Eq eq_;
    bool restartWhenEmpty_;
};

} // namespace engine::detail
