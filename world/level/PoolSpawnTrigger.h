#pragma once
// Takes an instance of a prefab from the pool when a tagged body touches it or enters
// its trigger, at most once per Cooldown; with an endless cooldown it spawns once and
// removes its own object.

#include <cstdint>
#include <limits>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "world/WorldWords.h"

namespace skarvel {

class ActorRoot;

class PoolSpawnTrigger : public engine::MonoBehaviour {
public:
    bool OnTrigger = false;
    bool OnCollision = false;
    /// Empty: any body.
    std::string Tag = WorldWords::TriggerTag;
    engine::Ref<engine::GameObject> Prefab;
    /// None: where the pool leaves the instance.
    engine::Ref<engine::Transform> SpawnAt;
    int32_t Prewarm = 0;
    /// Sent to the instance, receiver not required.
    std::string MessageName;
    /// Run by the instance's actor once it is initialised.
    std::string Command;
    float Cooldown = std::numeric_limits<float>::infinity();
    float LastSpawn = -std::numeric_limits<float>::infinity();

    void Start() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Spawn(const engine::Ref<engine::GameObject>& body);

private:
    // On the actor, not on the trigger: a trigger that spawns once is gone by then.
    static engine::Routine RunWhenInitialized(engine::Ref<ActorRoot> actor, std::string command);
};

} // namespace skarvel
