/*
 * Keeps a stack of material requests and puts the material of the top live one on the actor's
 * collider. Pushing a new key or removing one ends in Refresh, which trims the top and calls Apply
 * only when the winning id differs from CurrentId. Late updates call Refresh too, so a timed
 * request gives way without a further call.
 */
#include "bodies/materials/PhysicMaterialModule.h"

#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "core/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

namespace {
// The first entry with the id wins. The pointer aims into the vector, so it is good only until
// that vector changes.
engine::Ref<engine::PhysicMaterial> const* FindIn(const std::vector<PhysicMaterialEntry>& entries, int32_t id) {
    for (const auto& entry : entries)
        if (entry.Id == id) return &entry.Material;
    return nullptr;
}
} // namespace

void PhysicMaterialModule::Push(const std::string& key, int32_t id, float duration) {
    for (auto it = Requests.rbegin(); it != Requests.rend(); ++it) {
        if (it->Key != key) continue;
        if (duration > 0.0f) it->Expiry = engine::Time::time() + duration;
        return;
    }
    // At time 10 a duration of 2 stores an Expiry of 12; Refresh keeps the request at 12 and drops
    // it once time is past that.
    Requests.push_back(MaterialRequest{key, id, duration >= 0.0f ? engine::Time::time() + duration : -1.0f});
    Refresh();
}

void PhysicMaterialModule::Remove(const std::string& key) {
    for (auto it = Requests.rbegin(); it != Requests.rend(); ++it) {
        if (it->Key != key) continue;
        // A reverse iterator's base() lies one element past it, hence the step: for the last of
        // three requests this gives begin() + 2, that very element.
        Requests.erase(std::next(it).base());
        break;
    }
    Refresh();
}

void PhysicMaterialModule::Refresh() {
    const float now = engine::Time::time();
    while (!Requests.empty()) {
        const auto& top = Requests.back();
        // Only the top is tested, so an expired request under a live one stays until it is
        // uncovered. If the stack runs empty, the last material stays on the collider.
        if (top.Expiry >= 0.0f && top.Expiry < now) {
            Requests.pop_back();
            continue;
        }
        if (top.Id != CurrentId) Apply(top.Id);
        return;
    }
}

engine::Ref<engine::PhysicMaterial> const* PhysicMaterialModule::Find(int32_t id) const {
    if (MaterialSet)
        if (auto found = FindIn(MaterialSet->Materials, id)) return found;
    if (auto scene = SceneSingleton::Instance()) return FindIn(scene->Materials, id);
    return nullptr;
}

void PhysicMaterialModule::Apply(int32_t id) {
    // Set before the lookup, so an id that cannot be applied is warned about once and not on every
    // late update.
    CurrentId = id;
    const engine::Box self(shared_from_this());
    const auto material = Find(id);
    if (!material) {
        LOG_WARN(self, BodyTexts::MaterialMissingPrefix + std::to_string(id));
        return;
    }
    // Without a collider there is nothing to wear the material; say so rather than fail.
    const auto collider = Actor ? Actor->GetComponent<engine::Collider>() : engine::Ref<engine::Collider>();
    if (!collider) {
        LOG_WARN(self, BodyTexts::MaterialWithoutCollider, Actor ? Actor->gameObject()->name() : std::string(), id);
        return;
    }
    collider->set_sharedMaterial(*material);
}

void PhysicMaterialModule::OnCreated() {
    ActorModule::OnCreated();
    set_LateUpdateEnabled(true);
    Requests.push_back(MaterialRequest{BodyTexts::MaterialBaseKey, 0, -1.0f});
    Refresh();
}

void PhysicMaterialModule::OnStart() {
    ActorModule::OnStart();
    MaterialSet = Actor->GetUniqueComponent<PhysicMaterialSet>();
}

void PhysicMaterialModule::OnLateUpdate() {
    ActorModule::OnLateUpdate();
    Refresh();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<MaterialRequest>("skarvel.MaterialRequest")
        .Field("Key", &MaterialRequest::Key)
        .Field("Id", &MaterialRequest::Id)
        .Field("Expiry", &MaterialRequest::Expiry);
    engine::Registration::Class<PhysicMaterialModule>("skarvel.PhysicMaterialModule")
        .Base<ActorModule>()
        .Field("Requests", &PhysicMaterialModule::Requests)
        .Field("CurrentId", &PhysicMaterialModule::CurrentId)
        .Field("MaterialSet", &PhysicMaterialModule::MaterialSet)
        .Method("Push", &PhysicMaterialModule::Push)
        .Method("Remove", &PhysicMaterialModule::Remove)
        .Method("Refresh", &PhysicMaterialModule::Refresh)
        .Method("Apply", &PhysicMaterialModule::Apply)
        .Constructor<>();
}
