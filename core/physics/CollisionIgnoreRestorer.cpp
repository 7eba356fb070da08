/*
 * Each frame drops the records whose colliders are gone and ends the pauses that have run out.
 * Holds have no expiry and are only cleared of destroyed colliders.
 */
#include "core/physics/CollisionIgnoreRestorer.h"

#include <vector>

#include "core/physics/CollisionIgnore.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace skarvel {

void CollisionIgnoreRestorer::Update() {
    if (held.Count() != 0) {
        // Keys are gathered first, so the table does not change while it is being walked.
        std::vector<IgnorePair> gone;
        for (const auto& entry : held)
            if (!entry.Key.collider1 || !entry.Key.collider2) gone.push_back(entry.Key);
        for (const IgnorePair& pair : gone) held.Remove(pair);
    }
    if (ignored.Count() == 0) return;
    const float now = engine::Time::time();
    std::vector<IgnorePair> due;
    // The comparison is strict: an expiry of 15 is still kept at exactly 15.
    for (const auto& entry : ignored)
        if (entry.Value < now || !entry.Key.collider1 || !entry.Key.collider2) due.push_back(entry.Key);
    for (const IgnorePair& pair : due) {
        ignored.Remove(pair);
        // A holder keeps the pair off past the pause.
        if (!IsHeld(pair) && CollisionIgnore::IsUsable(pair.collider1) && CollisionIgnore::IsUsable(pair.collider2))
            engine::Physics::IgnoreCollision(pair.collider1, pair.collider2, false);
    }
}

} // namespace skarvel
