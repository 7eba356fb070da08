#include "core/physics/CollisionIgnoreRestorer.h"

#include <vector>

#include "core/physics/CollisionIgnore.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace skarvel {

void CollisionIgnoreRestorer::Update() {
    if (ignored.Count() == 0) return;
    const float now = engine::Time::time();
    std::vector<IgnorePair> due;
    for (const auto& entry : ignored)
        if (entry.Value < now || !entry.Key.collider1 || !entry.Key.collider2) due.push_back(entry.Key);
    for (const IgnorePair& pair : due) {
        if (CollisionIgnore::IsUsable(pair.collider1) && CollisionIgnore::IsUsable(pair.collider2))
            engine::Physics::IgnoreCollision(pair.collider1, pair.collider2, false);
        ignored.Remove(pair);
    }
}

} // namespace skarvel
