#pragma once
// The scene's shared settings: the hit-effect prefab, the fallback table of physic
// materials by id and the hit effects by tag. The newest instance is the one in use.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

/// A physic material under an id.
struct PhysicMaterialEntry {
    int32_t Id = 0;
    engine::Ref<engine::PhysicMaterial> Material;
};

/// The effect spawned where an attack hits an object of the tag.
struct HitEffectEntry {
    std::string Tag;
    engine::Ref<engine::GameObject> Prefab;
};

class SceneSingleton : public engine::MonoBehaviour {
public:
    /// Spawned at an actor that loses health.
    engine::Ref<engine::GameObject> EffectPrefab;
    /// The scene-wide fallback physic materials.
    std::vector<PhysicMaterialEntry> Materials;
    /// Hit effects by tag.
    std::vector<HitEffectEntry> HitEntries;

    /// The scene's instance, or null.
    static engine::Ref<SceneSingleton> Instance();

    void Awake() override;
};

} // namespace skarvel
