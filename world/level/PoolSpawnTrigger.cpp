/*
 * Turns a touch into a pooled spawn: both physics callbacks reduce what they hit to its body
 * object and pass it to Spawn, which checks cooldown, prefab and tag before asking the pool. The
 * instance is then placed, messaged and handed its command, in that order. An infinite Cooldown
 * ends with the trigger's own object destroyed, a finite one with LastSpawn set.
 */
#include "world/level/PoolSpawnTrigger.h"

#include <cmath>

#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "core/physics/PhysicsUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/objects/GameObjectPool.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::GameObject;
using engine::Ref;

void PoolSpawnTrigger::Start() {
    if (Prewarm > 0 && Prefab) GameObjectPool::Instance()->Prewarm(Prefab, Prewarm);
}

void PoolSpawnTrigger::OnTriggerEnter(const Ref<engine::Collider>& other) {
    if (OnTrigger && other) Spawn(PhysicsUtil::GetBodyObject(other));
}

void PoolSpawnTrigger::OnCollisionEnter(const engine::Collision& collision) {
    if (OnCollision) Spawn(PhysicsUtil::GetBodyObject(collision));
}

void PoolSpawnTrigger::Spawn(const Ref<GameObject>& body) {
    // LastSpawn starts at minus infinity, so the first touch passes: a Cooldown of 5 leaves the
    // sum at minus infinity, and an infinite one makes it NaN, which compares false. A spawn at 10
    // with Cooldown 5 blocks touches before 15.
    if (LastSpawn + Cooldown > engine::Time::time() || !Prefab) return;
    if (!Tag.empty() && !ObjectTags::HasTag(body, Tag)) return;
    const Ref<GameObject> instance = GameObjectPool::Instance()->Get(Prefab);
    // A refused touch or an empty answer from the pool leaves LastSpawn alone, so the next touch
    // may try again at once.
    if (!instance) return;
    if (SpawnAt) instance->transform()->set_position(SpawnAt->position());
    if (!MessageName.empty()) instance->SendMessage(MessageName, engine::SendMessageOptions::DontRequireReceiver);
    if (!Command.empty()) {
        if (const auto actor = instance->GetComponent<ActorRoot>())
            actor->StartCoroutine(RunWhenInitialized(actor, Command));
        else
            LOG_WARN(Ref<PoolSpawnTrigger>(this), WorldWords::SpawnWithoutActor, instance->name(), gameObject()->name());
    }
    if (std::isinf(Cooldown)) engine::Object::Destroy(gameObject());
    else LastSpawn = engine::Time::time();
}

// Takes its arguments by value because the coroutine runs on after the call. The actor is tested
// again after each wait, since it may be destroyed before it is initialised.
engine::Routine PoolSpawnTrigger::RunWhenInitialized(Ref<ActorRoot> actor, std::string command) {
    while (actor && !actor->Initialized()) co_yield CoroutineUtil::FixedUpdateWait();
    if (actor) actor->RunCommand(command);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::PoolSpawnTrigger;
    engine::Registration::Class<PoolSpawnTrigger>("skarvel.PoolSpawnTrigger")
        .Base<engine::Object>()
        .Field("OnTrigger", &PoolSpawnTrigger::OnTrigger)
        .Field("OnCollision", &PoolSpawnTrigger::OnCollision)
        .Field("Tag", &PoolSpawnTrigger::Tag)
        .Field("Prefab", &PoolSpawnTrigger::Prefab)
        .Field("SpawnAt", &PoolSpawnTrigger::SpawnAt)
        .Field("Prewarm", &PoolSpawnTrigger::Prewarm)
        .Field("MessageName", &PoolSpawnTrigger::MessageName)
        .Field("Command", &PoolSpawnTrigger::Command)
        .Field("Cooldown", &PoolSpawnTrigger::Cooldown)
        .Field("LastSpawn", &PoolSpawnTrigger::LastSpawn);
}
