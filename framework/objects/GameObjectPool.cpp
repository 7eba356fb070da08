/*
 * Hands out prefab instances and takes them back, so that a spawn reuses an inactive object before
 * a new one is made. Release appends to a prefab's queue and Get takes from its front, falling
 * back to InstantiatePrefab when no live instance is left. Both methods change Queues and queued_
 * together. Awake stores the shared instance if none is alive, then fills the queues from Entries.
 */
#include "framework/objects/GameObjectPool.h"

#include "core/objects/InstantiateUtil.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"
#include "framework/objects/SceneService.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

namespace {
Ref<GameObjectPool> poolInstance;
[[maybe_unused]] const bool poolInstanceReset = engine::StaticState::Register(
    "GameObjectPool.Instance", [] { poolInstance = {}; }, [] { return poolInstance.IsEmpty(); });
} // namespace

Ref<GameObjectPool> GameObjectPool::Instance() {
    // Not parented and not persistent: the pool and its instances go with the scene.
    return FindOrCreateService(poolInstance, kObjectName, {});
}

Ref<GameObject> GameObjectPool::InstantiatePrefab(const Ref<GameObject>& prefab) {
    return InstantiateUtil::SpawnInScene(prefab);
}

Ref<GameObject> GameObjectPool::Get(const Ref<GameObject>& prefab) {
    Ref<GameObject> taken;
    // A lookup with find adds no empty queue for a prefab that was never released.
    if (auto queue = Queues.find(prefab); queue != Queues.end()) {
        // Instances destroyed while queued are skipped.
        while (!taken && !queue->second.empty()) {
            taken = queue->second.front();
            queue->second.pop_front();
            // Destroyed instances leave the set too, or it would keep entries that no queue holds.
            queued_.erase(taken);
        }
    }
    if (!taken) taken = InstantiatePrefab(prefab);
    // Detached before activation, so enable callbacks no longer see the pool as parent.
    taken->transform()->SetParent(nullptr, true);
    taken->SetActive(true);
    return taken;
}

Ref<GameObject> GameObjectPool::GetAt(const Ref<GameObject>& prefab, const engine::Vector3& position,
                                      const engine::Quaternion& rotation) {
    Ref<GameObject> taken = Get(prefab);
    taken->transform()->set_position(position);
    taken->transform()->set_rotation(rotation);
    return taken;
}

void GameObjectPool::Release(const Ref<GameObject>& prefab, const Ref<GameObject>& released) {
    if (!released) throw engine::ArgumentNullError("instance");
    if (queued_.contains(released)) return;
    released->SetActive(false);
    released->transform()->SetParent(transform(), true);
    // The caller's prefab picks the queue, so it must be the one the instance was made from.
    Queues[prefab].push_back(released);
    queued_.insert(released);
}

void GameObjectPool::Prewarm(const Ref<GameObject>& prefab, int32_t count) {
    // The count adds to what is queued: 2 waiting and a count of 3 leave 5. Zero or less creates
    // nothing.
    for (int32_t i = 0; i < count; ++i) Release(prefab, InstantiatePrefab(prefab));
}

void GameObjectPool::Awake() {
    if (!poolInstance) poolInstance = Ref<GameObjectPool>(this);
    for (const PoolEntry& entry : Entries) Prewarm(entry.Prefab, entry.Count);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::GameObjectPool;
    engine::Registration::Class<GameObjectPool>("skarvel.GameObjectPool")
        .Base<engine::Object>()
        .Field("Entries", &GameObjectPool::Entries);
}
