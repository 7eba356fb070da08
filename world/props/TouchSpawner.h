#pragma once
// A trigger that spawns a prefab at a point when the player (or any body) enters it:
// once by default, else up to a number of live instances, spaced in time or position.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "framework/tags/Tags.h"

namespace skarvel {

class TouchSpawner : public engine::MonoBehaviour {
public:
    bool DestroySelf = true;
    engine::Ref<engine::GameObject> Prefab;
    engine::Ref<engine::GameObject> SpawnPoint;
    /// Live instances allowed; -1 for no limit.
    int32_t MaxSpawned = -1;
    float Interval = 0.0f;
    float MinShift = std::numeric_limits<float>::infinity();
    bool AnyBody = false;
    std::string Tag = Tags::Player;
    bool Disabled = false;

    /// Run-time state.
    std::vector<engine::Ref<engine::GameObject>> Spawned;
    float LastSpawnTime = -std::numeric_limits<float>::infinity();
    float LastSpawnX = -std::numeric_limits<float>::infinity();

    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
};

} // namespace skarvel
