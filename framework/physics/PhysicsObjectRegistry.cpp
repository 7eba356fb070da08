#include "framework/physics/PhysicsObjectRegistry.h"

#include <algorithm>

#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "framework/objects/SceneService.h"
#include "framework/physics/PhysicsObject.h"

namespace skarvel {

using engine::Ref;

namespace {
Ref<PhysicsObjectRegistry> registryInstance;
[[maybe_unused]] const bool registryInstanceReset = engine::StaticState::Register(
    "PhysicsObjectRegistry.Instance", [] { registryInstance = {}; }, [] { return registryInstance.IsEmpty(); });
} // namespace

Ref<PhysicsObjectRegistry> PhysicsObjectRegistry::Instance() {
    // Not parented and not persistent: the registry goes with its scene.
    return FindOrCreateService(registryInstance, kObjectName, {});
}

Ref<PhysicsObjectRegistry> PhysicsObjectRegistry::InstanceIfExists() {
    if (registryInstance) return registryInstance;
    if (auto found = engine::Object::FindObjectOfType<PhysicsObjectRegistry>()) registryInstance = found;
    return registryInstance;
}

void PhysicsObjectRegistry::Add(const Ref<PhysicsObject>& object) {
    if (std::find(Objects.begin(), Objects.end(), object) == Objects.end()) Objects.push_back(object);
}

void PhysicsObjectRegistry::Remove(const Ref<PhysicsObject>& object) {
    if (auto found = std::find(Objects.begin(), Objects.end(), object); found != Objects.end()) Objects.erase(found);
}

// By index: a routine may disable an object, which takes it out of the list. Plain
// pointers: a handle dereference per object would take and drop a hold on it.
void PhysicsObjectRegistry::FixedUpdate() {
    for (size_t i = 0; i < Objects.size(); ++i)
        if (PhysicsObject* object = Objects[i].Get()) object->GuardTransform();
}

void PhysicsObjectRegistry::Update() {
    for (size_t i = 0; i < Objects.size(); ++i)
        if (PhysicsObject* object = Objects[i].Get()) object->ApplyConstraints();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::PhysicsObjectRegistry;
    engine::Registration::Class<PhysicsObjectRegistry>("skarvel.PhysicsObjectRegistry")
        .Base<engine::MonoBehaviour>()
        .Field("Objects", &PhysicsObjectRegistry::Objects);
}
