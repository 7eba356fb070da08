/*
 * Keeps one process-wide reference to the settings object in use: Awake overwrites it and Instance
 * reads it. Nothing here clears it when an object goes away, so Instance tests it on each read.
 * The registration at the end exposes the settings fields and both entry structs.
 */
#include "actors/components/SceneSingleton.h"

#include "core/log/Log.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {
engine::Ref<SceneSingleton>& Current() {
    // Allocated once and never deleted, so no destructor runs on it at program exit.
    static auto* current = new engine::Ref<SceneSingleton>();
    return *current;
}

// The variable exists for its initialiser, which hands over one function that empties the
// reference and one that confirms it.
[[maybe_unused]] const bool sceneSingletonResetRegistered = engine::StaticState::Register(
    "SceneSingleton.Instance", [] { Current() = {}; }, [] { return Current().IsEmpty(); });
} // namespace

engine::Ref<SceneSingleton> SceneSingleton::Instance() { return Current() ? Current() : engine::Ref<SceneSingleton>(); }

void SceneSingleton::Awake() {
    const engine::Ref<SceneSingleton> self(this);
    // Comparing with self keeps a repeated Awake of the same instance from being logged as a
    // replacement.
    if (Current() && Current() != self)
        LOG_ERROR(self, "A second scene singleton on {1} replaces the one on {0}.", Current()->gameObject()->name(),
                  gameObject()->name());
    Current() = self;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<PhysicMaterialEntry>("skarvel.PhysicMaterialEntry")
        .Field("Id", &PhysicMaterialEntry::Id)
        .Field("Material", &PhysicMaterialEntry::Material);
    engine::Registration::Struct<HitEffectEntry>("skarvel.HitEffectEntry")
        .Field("Tag", &HitEffectEntry::Tag)
        .Field("Prefab", &HitEffectEntry::Prefab);
    engine::Registration::Class<SceneSingleton>("skarvel.SceneSingleton")
        .Base<engine::MonoBehaviour>()
        .Field("EffectPrefab", &SceneSingleton::EffectPrefab)
        .Field("Materials", &SceneSingleton::Materials)
        .Field("HitEntries", &SceneSingleton::HitEntries);
}
