/*
 * Keeps scripts in registration order, with each listed script storing its own index, so adding
 * and removing need no search.
 */
#include "engine/runtime/BehaviourList.h"

namespace engine {

void BehaviourList::Add(MonoBehaviour& behaviour) {
    auto& slot = behaviour.slots_[static_cast<size_t>(which_)];
    if (slot >= 0) return;
    slot = static_cast<int32_t>(entries_.size());
    entries_.push_back({std::static_pointer_cast<MonoBehaviour>(behaviour.shared_from_this()), true});
}

void BehaviourList::Remove(MonoBehaviour& behaviour) {
    auto& slot = behaviour.slots_[static_cast<size_t>(which_)];
    if (slot < 0) return;
    // The entry keeps its place, so the other stored indices and a pass under way stay valid until
    // Compact drops it.
    entries_[static_cast<size_t>(slot)].live = false;
    slot = -1;
    ++dead_;
}

void BehaviourList::Compact() {
    // Moved out first: releasing a script may run code that touches this list.
    std::vector<std::shared_ptr<MonoBehaviour>> released;
    released.reserve(dead_);
    size_t kept = 0;
    for (auto& entry : entries_) {
        if (!entry.live) {
            released.push_back(std::move(entry.behaviour));
            continue;
        }
        // Live entries slide down over dead ones: with live, dead, live, the third script's slot
        // goes from 2 to 1.
        entry.behaviour->slots_[static_cast<size_t>(which_)] = static_cast<int32_t>(kept);
        if (&entries_[kept] != &entry) entries_[kept] = std::move(entry);
        ++kept;
    }
    entries_.resize(kept);
    dead_ = 0;
}

void BehaviourList::Clear() {
    for (auto& entry : entries_)
        if (entry.live) entry.behaviour->slots_[static_cast<size_t>(which_)] = -1;
    std::vector<Entry> released;
    // Swapped out so that entries_ is already empty when the scripts are released on return.
    released.swap(entries_);
    dead_ = 0;
}

} // namespace engine
