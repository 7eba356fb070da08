/*
 * Stores listed tweens in reusable slots of one vector, chained by target hash, so that a visit
 * walks a single chain. A group joins, lists its tweens, reschedules and removes them, and leaves
 * once its entries are gone. Chain order carries no meaning: PlaceOf derives the visiting order
 * from registration, rank and sequence. Changes to entries and registrations raise changes_, which
 * tells a running visit to collect its stops again.
 */
#include "tween/host/TweenIndex.h"

namespace skarvel {

namespace {

// The largest value, so groups without a live registration sort after the registered ones.
constexpr uint64_t kUnregistered = std::numeric_limits<uint64_t>::max();
// Emptied heads are swept once there are this many and more than live ones.
constexpr size_t kSweepEmptyHeads = 4096;

} // namespace

TweenIndex::GroupRecord& TweenIndex::Join(ITweenDriver& group) {
    // Nodes keep pointers to this record; an unordered_map does not move its elements when it
    // grows, so they hold until Leave erases it.
    GroupRecord& record = records_[&group];
    if (!record.indexed) {
        // A driver registered before it listed anything was asked as a whole until now.
        foreignRegistrations_ -= record.registrations.size();
        record.indexed = true;
    }
    record.driver = &group;
    return record;
}

void TweenIndex::Leave(ITweenDriver& group) {
    auto found = records_.find(&group);
    if (found == records_.end()) return;
    if (!found->second.indexed) foreignRegistrations_ -= found->second.registrations.size();
    records_.erase(found);
}

TweenIndex::Slot TweenIndex::List(GroupRecord& group, ITweenItem& item, ITweenItemControl& control,
                                  const TweenTargetKey& target) {
    Slot slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<Slot>(nodes_.size());
        nodes_.emplace_back();
    }
    // Taken only after the vector has grown, because emplace_back may move all nodes.
    Node& node = nodes_[slot];
    node.item = &item;
    node.control = &control;
    node.group = &group;
    node.target = target;
    node.sequence = group.nextSequence++;
    node.batch = group.batch;
    node.rank = ListRank::Pending;
    node.live = true;
    node.prev = kNoSlot;
    auto [head, inserted] = heads_.try_emplace(node.target.hash, kNoSlot);
    // The hash was known but its chain had run empty; it is about to be live again.
    if (!inserted && head->second == kNoSlot) --emptyHeads_;
    node.next = head->second;
    if (node.next != kNoSlot) nodes_[node.next].prev = slot;
    head->second = slot;
    ++changes_;
    return slot;
}

void TweenIndex::Schedule(Slot slot, ListRank rank) {
    Node& node = nodes_[slot];
    node.rank = rank;
    // A fresh sequence puts the entry at the end of its new list. The chain is untouched, since
    // the target hash stays the same.
    node.sequence = node.group->nextSequence++;
    ++changes_;
}

void TweenIndex::Remove(Slot slot) {
    Node& node = nodes_[slot];
    // Keeps a freed slot from entering free_ twice. Callers must forget the slot after removal, as
    // List may give it to another tween.
    if (!node.live) return;
    Unlink(node, slot);
    node.live = false;
    node.item = nullptr;
    node.control = nullptr;
    node.group = nullptr;
    // Stops collected earlier carry the old generation, so a visit skips them even if the slot is
    // live again with another tween.
    ++node.generation;
    free_.push_back(slot);
    ++changes_;
}

void TweenIndex::Unlink(Node& node, Slot slot) {
    if (node.next != kNoSlot) nodes_[node.next].prev = node.prev;
    if (node.prev != kNoSlot) {
        nodes_[node.prev].next = node.next;
        return;
    }
    auto head = heads_.find(node.target.hash);
    if (head == heads_.end() || head->second != slot) return;
    head->second = node.next;
    if (node.next != kNoSlot) return;
    // Sweeps only when at least 4096 heads are empty and they make up at least half: 4096 of 8192
    // sweeps, while 10000 heads wait for 5000.
    if (++emptyHeads_ < kSweepEmptyHeads || emptyHeads_ * 2 < heads_.size()) return;
    std::erase_if(heads_, [](const auto& entry) { return entry.second == kNoSlot; });
    emptyHeads_ = 0;
}

void TweenIndex::Registered(ITweenDriver& driver, uint64_t registration) {
    GroupRecord& record = records_[&driver];
    record.driver = &driver;
    record.registrations.push_back(registration);
    if (!record.indexed) ++foreignRegistrations_;
    ++changes_;
}

void TweenIndex::Unregistered(ITweenDriver& driver, uint64_t registration) {
    auto found = records_.find(&driver);
    if (found == records_.end()) return;
    GroupRecord& record = found->second;
    auto position = std::find(record.registrations.begin(), record.registrations.end(), registration);
    if (position == record.registrations.end()) return;
    record.registrations.erase(position);
    ++changes_;
    if (record.indexed) return;
    --foreignRegistrations_;
    // A record that is not indexed exists only for its registrations. An indexed one stays until
    // Leave, because nodes may point at it.
    if (record.registrations.empty()) records_.erase(found);
}

// Hands out the buffer of the current depth with its old content; Collect clears it, and
// ScratchScope lowers the depth again.
std::vector<TweenIndex::Stop>& TweenIndex::Scratch() {
    if (depth_ == scratch_.size()) scratch_.emplace_back();
    return scratch_[depth_++];
}

TweenIndex::Place TweenIndex::PlaceOf(const Node& node) const noexcept {
    const GroupRecord& group = *node.group;
    ListRank rank = node.rank;
    // Spares BeginWalk from touching entries: one listed in batch 4 counts as Walking once the
    // group is at 5, while new ones in batch 5 are Pending.
    if (rank == ListRank::Pending && node.batch != group.batch) rank = ListRank::Walking;
    const uint64_t order = group.registrations.empty() ? kUnregistered : group.registrations.front();
    return Place{order, static_cast<uint8_t>(rank), node.sequence};
}

void TweenIndex::CollectForeign(std::vector<Stop>& stops, const Place* after) {
    for (auto& [driver, record] : records_) {
        if (record.indexed) continue;
        for (uint64_t registration : record.registrations) {
            // Listed sequences start at 1, so zero places the driver at the very start of its
            // registration's turn. A driver registered twice gets two stops.
            const Place place{registration, 0, 0};
            if (after && !(*after < place)) continue;
            stops.push_back(Stop{place, kNoSlot, 0, record.driver});
        }
    }
}

bool TweenIndex::SameTarget(const TweenTargetKey& a, const ITweenItem& itemA, const TweenTargetKey& b,
                            const ITweenItem& itemB) {
    using Kind = TweenTargetKey::Kind;
    // Null-like identities go by the boxes too: an empty engine handle equals a null target there.
    if (a.kind != Kind::Boxed && b.kind != Kind::Boxed && a.identity != 0 && b.identity != 0)
        return a.kind == b.kind && a.identity == b.identity;
    return itemA.TargetObject().Equals(itemB.TargetObject());
}

} // namespace skarvel
