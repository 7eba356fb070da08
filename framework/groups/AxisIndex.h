#pragma once
// A one-dimensional index along world x: each item sits in every bucket that its
// extent [x - radius, x + radius] touches. Queries list the items of the buckets
// a range meets, once per bucket, without testing their own extent. Bucket
// numbers truncate toward zero, so bucket 0 is twice as wide as the others.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/collections/Dictionary.h"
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
    /// Entries by item, in the order they joined.
    engine::Dictionary<T, std::shared_ptr<Entry>> Items;
    /// Entries by bucket; lists are never removed.
    std::unordered_map<int32_t, std::vector<Entry*>> Buckets;

    int32_t BucketOf(float x) const { return engine::Convert::TruncToInt32(x / BucketSize); }

    /// Places the item by its current position; an item already present is left where it is.
    void Add(const T& item) {
        if (Items.ContainsKey(item)) return;
        auto entry = std::make_shared<Entry>();
        entry->item = item;
        entry->X = Target(item)->Position().x;
        Items.Add(item, entry);
        Place(*entry);
    }

    void Remove(const T& item) {
        std::shared_ptr<Entry> entry;
        if (!Items.TryGetValue(item, entry)) return;
        Items.Remove(item);
        Unplace(*entry);
    }

    /// Moves the entries whose x changed to the buckets of their new extent.
    void Refresh() {
        for (const auto& pair : Items) {
            Entry& entry = *pair.Value;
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

    /// Appends every item once, in joining order.
    void CollectAll(std::vector<T>& list) const {
        for (const auto& pair : Items) list.push_back(pair.Key);
    }
    std::vector<T> GetAll() const {
        std::vector<T> list;
        CollectAll(list);
        return list;
    }

private:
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
};

} // namespace skarvel
