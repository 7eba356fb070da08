#pragma once
// Decides which physic material the actor's collider wears: users push keyed requests
// for an id, optionally timed; the newest live request wins. An id resolves through
// the actor's material set, then the scene's table.

#include <string>
#include <vector>

#include "actors/modules/ActorModule.h"
#include "bodies/materials/MaterialRequest.h"
#include "bodies/materials/PhysicMaterialSet.h"

namespace skarvel {

class PhysicMaterialModule : public ActorModule {
public:
    /// The stack; the last element is the top.
    std::vector<MaterialRequest> Requests;
    /// The id last applied.
    int32_t CurrentId = -1;
    /// The actor's set, looked up when the module starts.
    engine::Ref<PhysicMaterialSet> MaterialSet;

    /// A new key goes on top (duration < 0: no expiry). A known key only gets a new
    /// expiry when duration > 0; its id stays.
    void Push(const std::string& key, int32_t id, float duration);
    /// Drops the topmost request of the key.
    void Remove(const std::string& key);
    /// Drops expired requests from the top; the first live one decides.
    void Refresh();
    /// Makes the id current and puts its material on the actor's collider.
    void Apply(int32_t id);

    void OnCreated() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Ref<engine::PhysicMaterial> const* Find(int32_t id) const;
};

} // namespace skarvel
