#pragma once
// Collision sounds for every physics object of the scene, chosen by surface: each
// side's sound set sounds the other side's surface, as loud as the impact is fast,
// and a body that sounded stays quiet for a while.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/sounds/SoundDefinition.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/physics/PhysicsObject.h"

namespace skarvel {

class ImpactSound : public engine::MonoBehaviour {
public:
    /// Surface id -> the definition that sounds it.
    using SurfaceTable = std::unordered_map<int32_t, engine::Ref<SoundDefinition>>;

    /// Relative speed below which an impact is silent.
    float MinSpeed = 0.5f;
    /// Relative speed at which the loudness reaches 1.
    float MaxSpeed = 100.0f;
    /// Game seconds a body stays quiet after it sounded against another physics object.
    float RetriggerDelay = 1.0f;
    /// The same against anything else.
    float RetriggerDelayAlone = 1.0f;
    /// The sound sets (prefabs of sound definitions named by surfaces) of the five ground kinds,
    /// sounded for an other side that is not a physics object.
    engine::Ref<engine::GameObject> MudSounds;
    engine::Ref<engine::GameObject> StoneSounds;
    engine::Ref<engine::GameObject> WoodSounds;
    engine::Ref<engine::GameObject> MetalSounds;
    engine::Ref<engine::GameObject> GrassSounds;

    void OnImpact(const engine::Ref<PhysicsObject>& body, const engine::Collision& collision);
    /// The set's table, built from an instance under this object on first use; none without a set.
    const SurfaceTable* GetSoundMap(const engine::Ref<engine::GameObject>& set);
    /// The table of the kind's sound set; none, with a warning, for a kind of no set.
    const SurfaceTable* GetRootForKind(const std::string& kind);
    /// The definition for the surface id, else for its base id; none without a table.
    static engine::Ref<SoundDefinition> PickDefinition(const SurfaceTable* table, int32_t id);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::unique_ptr<SurfaceTable>>> cache_;
};

} // namespace skarvel
