#pragma once
// The host's index of listed tweens by target, so that a claim or a query by
// target visits only that target's tweens instead of every tween of every group.
// A visit keeps the order of walking every group's lists: groups by their oldest
// live registration, then pending, walking, per-frame, fixed and late tweens, each
// in the order they joined that list. Groups that do not list their tweens here
// are asked as a whole, in their place in that order.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>
#include <vector>

#include "tween/contracts/ITweenItem.h"
#include "tween/contracts/TweenTargetKey.h"

namespace skarvel {

class ITweenDriver;
class ITweenItemControl;

class TweenIndex {
public:
    using Slot = uint32_t;
    static constexpr Slot kNoSlot = std::numeric_limits<Slot>::max();

    /// A group's lists in visiting order; Walking is the pending list a step has taken for itself.
    enum class ListRank : uint8_t { Pending, Walking, PerFrame, Fixed, Late };

    /// What the index keeps of a group (or of a driver that lists nothing here).
    struct GroupRecord {
        ITweenDriver* driver = nullptr;
        /// The host's numbers of the live registrations, oldest first.
        std::vector<uint64_t> registrations;
        /// Gives every listing and move a place after the earlier ones.
        uint64_t nextSequence = 1;
        /// Bumped when a step takes the pending list: older pending entries are walking from then on.
        uint32_t batch = 0;
        /// The group lists its tweens here.
        bool indexed = false;
    };

    TweenIndex() = default;
    TweenIndex(const TweenIndex&) = delete;
    TweenIndex& operator=(const TweenIndex&) = delete;

    // Group side.

    /// The group's record, made on first use; the group lists its tweens from now on.
    GroupRecord& Join(ITweenDriver& group);
    /// Drops the group's record; its entries must have been removed.
    void Leave(ITweenDriver& group);
    /// Lists a tween, whose TargetKey is target, in the group's pending list.
    Slot List(GroupRecord& group, ITweenItem& item, ITweenItemControl& control, const TweenTargetKey& target);
    /// The group's step took its pending list.
    static void BeginWalk(GroupRecord& group) noexcept { ++group.batch; }
    /// The entry moved to the end of a phase list.
    void Schedule(Slot slot, ListRank rank);
    /// The tween left its group.
    void Remove(Slot slot);

    // Host side.

    void Registered(ITweenDriver& driver, uint64_t registration);
    void Unregistered(ITweenDriver& driver, uint64_t registration);

    /// Visits in walking order every entry filed under the target hash that accept(item) takes, and every
    /// registration of a driver that lists nothing here. onItem(item, control) and onDriver(driver) answer true
    /// to end the visit. Entries listed or moved meanwhile are visited when they fall after the current one;
    /// entries removed meanwhile are not.
    template <class Accept, class OnItem, class OnDriver>
    bool Visit(int32_t hash, Accept&& accept, OnItem&& onItem, OnDriver&& onDriver) {
        ScratchScope scope(*this);
        std::vector<Stop>& stops = scope.stops;
        Place last{};
        bool started = false;
        for (;;) {
            Collect(stops, hash, accept, started ? &last : nullptr);
            if (stops.empty()) return false;
            const uint64_t changes = changes_;
            bool restart = false;
            for (const Stop& stop : stops) {
                if (stop.driver) {
                    if (onDriver(*stop.driver)) return true;
                } else {
                    const Node& node = nodes_[stop.slot];
                    if (!node.live || node.generation != stop.generation) continue;
                    if (onItem(*node.item, *node.control)) return true;
                }
                last = stop.place;
                started = true;
                if (changes_ != changes) {
                    restart = true;
                    break;
                }
            }
            if (!restart) return false;
        }
    }

    /// Whether two listed tweens' targets are the same object, as their boxed targets would compare.
    static bool SameTarget(const TweenTargetKey& a, const ITweenItem& itemA, const TweenTargetKey& b,
                           const ITweenItem& itemB);

    /// The number of listed tweens.
    size_t Count() const noexcept { return nodes_.size() - free_.size(); }

private:
    struct Node {
        ITweenItem* item = nullptr;
        ITweenItemControl* control = nullptr;
        GroupRecord* group = nullptr;
        TweenTargetKey target;
        uint64_t sequence = 0;
        uint32_t batch = 0;
        uint32_t generation = 0;
        Slot prev = kNoSlot;
        Slot next = kNoSlot;
        ListRank rank = ListRank::Pending;
        bool live = false;
    };

    // Where a visit stands in walking order.
    struct Place {
        uint64_t group = 0;
        uint8_t rank = 0;
        uint64_t sequence = 0;
        auto operator<=>(const Place&) const = default;
    };

    struct Stop {
        Place place;
        Slot slot = kNoSlot;
        uint32_t generation = 0;
        ITweenDriver* driver = nullptr;  // set for a driver that lists nothing here
    };

    // Visits may nest (a handler stopping tweens inside a claim); each depth keeps its buffer.
    struct ScratchScope {
        explicit ScratchScope(TweenIndex& index) : index(index), stops(index.Scratch()) {}
        ~ScratchScope() { --index.depth_; }
        TweenIndex& index;
        std::vector<Stop>& stops;
    };

    std::vector<Stop>& Scratch();

    Place PlaceOf(const Node& node) const noexcept;

    template <class Accept>
    void Collect(std::vector<Stop>& stops, int32_t hash, Accept& accept, const Place* after) {
        stops.clear();
        if (auto head = heads_.find(hash); head != heads_.end()) {
            for (Slot slot = head->second; slot != kNoSlot; slot = nodes_[slot].next) {
                const Node& node = nodes_[slot];
                const Place place = PlaceOf(node);
                if (after && !(*after < place)) continue;
                if (!accept(static_cast<const ITweenItem&>(*node.item), node.target)) continue;
                stops.push_back(Stop{place, slot, node.generation, nullptr});
            }
        }
        if (foreignRegistrations_ > 0) CollectForeign(stops, after);
        std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.place < b.place; });
    }

    void CollectForeign(std::vector<Stop>& stops, const Place* after);
    void Unlink(Node& node, Slot slot);

    std::vector<Node> nodes_;
    std::vector<Slot> free_;
    // First entry per target hash; emptied heads stay (no allocation when a target is tweened again) until
    // they outnumber the rest.
    std::unordered_map<int32_t, Slot> heads_;
    size_t emptyHeads_ = 0;
    std::unordered_map<const ITweenDriver*, GroupRecord> records_;
    size_t foreignRegistrations_ = 0;
    uint64_t changes_ = 0;
    std::deque<std::vector<Stop>> scratch_;  // a deque: deeper buffers do not move the outer ones
    size_t depth_ = 0;
};

} // namespace skarvel
