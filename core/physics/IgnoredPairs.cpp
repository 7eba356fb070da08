/*
 * Keeps a list of the objects paused against an actor, so each pause can be lifted singly or all
 * together. The actor is not stored; callers pass the same one each time.
 */
#include "core/physics/IgnoredPairs.h"

#include <algorithm>
#include <limits>

#include "core/physics/CollisionIgnore.h"

namespace skarvel {

void IgnoredPairs::Ignore(const engine::Ref<engine::GameObject>& actor, const engine::Ref<engine::GameObject>& object) {
    if (!actor || !object) return;
    // An infinite time never runs out, so the entry stays listed until a restore removes it.
    CollisionIgnore::IgnoreObjectsFor(actor, object, std::numeric_limits<float>::infinity());
    objects_.push_back(object);
}

void IgnoredPairs::RestoreOne(const engine::Ref<engine::GameObject>& actor,
                              const engine::Ref<engine::GameObject>& object) {
    const auto found = std::find(objects_.begin(), objects_.end(), object);
    if (found == objects_.end()) return;
    objects_.erase(found);
    if (actor && object) CollisionIgnore::RestoreAll(actor, object);
}

void IgnoredPairs::RestoreAll(const engine::Ref<engine::GameObject>& actor) {
    // Emptied before the actor check, so the entries are dropped even when the actor is gone.
    auto objects = std::move(objects_);
    objects_.clear();
    if (!actor) return;
    for (const auto& object : objects)
        if (object) CollisionIgnore::RestoreAll(actor, object);
}

} // namespace skarvel
