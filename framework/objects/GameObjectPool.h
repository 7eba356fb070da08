#pragma once
// Inactive instances of prefabs kept for reuse, one first-in first-out queue per
// prefab. The pool belongs to the scene: it and its instances go with it.

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/objects/PoolEntry.h"

namespace skarvel {

class GameObjectPool : public engine::MonoBehaviour {
public:
    /// The name of the pool's own object when the pool makes one.
    static constexpr const char* kObjectName = "GameObjectPool";

    /// Prefabs to create at wake-up.
    std::vector<PoolEntry> Entries;
    /// Inactive instances by prefab.
    std::unordered_map<engine::Ref<engine::GameObject>, std::deque<engine::Ref<engine::GameObject>>> Queues;

    /// The stored pool, else the first in the scene, else a new one on a new object.
    static engine::Ref<GameObjectPool> Instance();
    /// A new instance of the prefab under the scene root.
    static engine::Ref<engine::GameObject> InstantiatePrefab(const engine::Ref<engine::GameObject>& prefab);

    /// The oldest queued live instance, or a new one; unparented and active.
    engine::Ref<engine::GameObject> Get(const engine::Ref<engine::GameObject>& prefab);
    /// Get, then moved: its enable callbacks run at its old place.
    engine::Ref<engine::GameObject> GetAt(const engine::Ref<engine::GameObject>& prefab, const engine::Vector3& position,
                                          const engine::Quaternion& rotation);
    /// Deactivates the instance and queues it under the prefab; an instance already queued is left as it is.
    void Release(const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::GameObject>& instance);
    /// Creates count instances and releases each.
    void Prewarm(const engine::Ref<engine::GameObject>& prefab, int32_t count);

    void Awake() override;

private:
    // What is queued, so a second release of one instance does not hand it out twice.
    std::unordered_set<engine::Ref<engine::GameObject>> queued_;
};

} // namespace skarvel
