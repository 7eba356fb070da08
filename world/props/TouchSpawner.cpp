/*
 * An entering collider passes checks on the settings, on who entered, on the live count and on the
 * spacing before the prefab is created. A refused entry leaves the last time and position alone,
 * so spacing is measured from the last real spawn.
 */
#include "world/props/TouchSpawner.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

void TouchSpawner::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    if (Disabled || !Prefab || !SpawnPoint) return;
    const auto object = other->gameObject();
    if (!ObjectTags::HasTag(object, Tag) && !(AnyBody && object->GetComponent<engine::Rigidbody>())) return;
    // Destroyed instances read as empty; dropping them before the count frees their places under
    // MaxSpawned.
    std::erase_if(Spawned, [](const engine::Ref<engine::GameObject>& spawned) { return !spawned; });
    if (MaxSpawned >= 0 && static_cast<int32_t>(Spawned.size()) >= MaxSpawned) return;
    const engine::Vector3 point = SpawnPoint->transform()->position();
    const float now = engine::Time::time();
    // Either enough time or enough shift in x will do. With the infinite default MinShift only
    // time counts, and LastSpawnTime starts at minus infinity so that the first entry need not
    // wait.
    if (!(now > LastSpawnTime + Interval) && !(std::abs(point.x - LastSpawnX) > MinShift)) return;
    Spawned.push_back(engine::Object::Instantiate(Prefab, point, engine::Quaternion::identity()));
    LastSpawnTime = now;
    LastSpawnX = point.x;
    if (DestroySelf) engine::Object::Destroy(gameObject());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TouchSpawner;
    engine::Registration::Class<TouchSpawner>("skarvel.TouchSpawner")
        .Base<engine::Object>()
        .Field("DestroySelf", &TouchSpawner::DestroySelf)
        .Field("Prefab", &TouchSpawner::Prefab)
        .Field("SpawnPoint", &TouchSpawner::SpawnPoint)
        .Field("MaxSpawned", &TouchSpawner::MaxSpawned)
        .Field("Interval", &TouchSpawner::Interval)
        .Field("MinShift", &TouchSpawner::MinShift)
        .Field("AnyBody", &TouchSpawner::AnyBody)
        .Field("Tag", &TouchSpawner::Tag)
        .Field("Disabled", &TouchSpawner::Disabled);
}
