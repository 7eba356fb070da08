#pragma once
// A one-dimensional index along world x: each item sits in every bucket that its
// extent [x - radius, x + radius] touches. Queries list the items of the buckets
// a range meets, once per bucket, without testing their own extent. Bucket
// numbers truncate toward zero, so bucket 0 is twice as wide as the others.

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/lang/Convert.h"

namespace skarvel {

/// T is a handle (an engine Ref or a pointer) whose target offers Position() and Radius().
template <class T>
class AxisIndex {
public:
    struct Entry {
        T item;
        /// The item's x at its last placement.
        float X = 0.0f;
        int32_t First = 0;
        int32_t Last = 0;
    };

    explicit AxisIndex(float bucketSize) : BucketSize(bucketSize) {}

    const float BucketSize;
    /// Entries by bucket; lists are never removed.
    std::unordered_map<int32_t, std::vector<Entry*>> Buckets;

    int32_t BucketOf(float x) const {
        const float scaled = x / BucketSize;
        // In range the plain cast truncates; NaN and huge values take the runtime's conversion.
        if (scaled > -2.0e9f && scaled < 2.0e9f) return static_cast<int32_t>(scaled);
        return engine::Convert::TruncToInt32(scaled);
    }

    /// How many items the index holds.
    int32_t Count() const { return static_cast<int32_t>(slotOf_.size()); }
    bool Contains(const T& item) const { return slotOf_.contains(item); }

    /// Places the item by its current position; an item already present is left where it is.
    void Add(const T& item) {
        if (slotOf_.contains(item)) return;
        int32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<int32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& entry = slots_[static_cast<size_t>(slot)];
        entry.used = true;
        entry.entry = Entry{item, Target(item)->Position().x, 0, 0};
        slotOf_.emplace(item, slot);
        Place(entry.entry);
    }

    void Remove(const T& item) {
        auto found = slotOf_.find(item);
        if (found == slotOf_.end()) return;
        Slot& slot = slots_[static_cast<size_t>(found->second)];
        Unplace(slot.entry);
        slot.used = false;
        slot.entry.item = T();
        free_.push_back(found->second);
        slotOf_.erase(found);
    }

    /// Moves the entries whose x changed to the buckets of their new extent.
    void Refresh() {
        for (Slot& slot : slots_) {
            if (!slot.used) continue;
            Entry& entry = slot.entry;
            auto* target = Target(entry.item);
            if (!target) continue;
            const float x = target->Position().x;
            if (x == entry.X) continue;
            entry.X = x;
            const float radius = target->Radius();
            const int32_t first = BucketOf(x - radius);
            const int32_t last = BucketOf(x + radius);
            if (first == entry.First && last == entry.Last) continue;
            Unplace(entry);
            Place(entry, first, last);
        }
    }

    /// Appends the items of every bucket from minimum's to maximum's, bucket by bucket.
    void QueryInto(std::vector<T>& list, float minimum, float maximum) const {
        const int32_t last = BucketOf(maximum);
        for (int32_t bucket = BucketOf(minimum); bucket <= last; ++bucket) {
            auto found = Buckets.find(bucket);
            if (found == Buckets.end()) continue;
            for (const Entry* entry : found->second) list.push_back(entry->item);
        }
    }
    std::vector<T> Query(float minimum, float maximum) const {
        std::vector<T> list;
        QueryInto(list, minimum, maximum);
        return list;
    }

    /// Appends every item once, in the runtime's dictionary order (a freed place goes to the next item).
    void CollectAll(std::vector<T>& list) const {
        for (const Slot& slot : slots_)
            if (slot.used) list.push_back(slot.entry.item);
    }
    std::vector<T> GetAll() const {
        std::vector<T> list;
        CollectAll(list);
        return list;
    }

private:
    struct Slot {
        Entry entry;
        bool used = false;
    };

    // The item's object without a keep-alive: members leave the index before they go.
    static auto* Target(const T& item) {
        if constexpr (requires { item.Get(); }) return item.Get();
        else return &*item;
    }

    void Place(Entry& entry) {
        const float radius = Target(entry.item)->Radius();
        Place(entry, BucketOf(entry.X - radius), BucketOf(entry.X + radius));
    }
    void Place(Entry& entry, int32_t first, int32_t last) {
        entry.First = first;
        entry.Last = last;
        for (int32_t bucket = first; bucket <= last; ++bucket) Buckets[bucket].push_back(&entry);
    }
    void Unplace(const Entry& entry) {
        for (int32_t bucket = entry.First; bucket <= entry.Last; ++bucket) {
            auto& list = Buckets[bucket];
            for (auto at = list.begin(); at != list.end(); ++at) {
                if (*at == &entry) {
                    list.erase(at);
                    break;
                }
            }
        }
    }

    // Entries in places that keep their address; a freed place is reused, the last freed first.
    std::deque<Slot> slots_;
    std::vector<int32_t> free_;
    std::unordered_map<T, int32_t> slotOf_;
};

} // namespace skarvel
