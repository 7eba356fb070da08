/*
 * Finds or creates the named root objects, caches them, and puts instantiated copies under a
 * parent. Each getter returns its cached root while that is usable and otherwise goes through
 * GetOrCreate, which looks the name up before creating and gives nothing outside play mode. A
 * registered reset empties the whole cache.
 */
#include "core/objects/ObjectRoots.h"

#include "core/objects/ObjectNames.h"
#include "engine/app/Application.h"
#include "engine/lang/StaticState.h"

namespace skarvel {

namespace {

using engine::GameObject;
using engine::Ref;

struct Roots {
    Ref<GameObject> scene;
    Ref<GameObject> service;
    Ref<GameObject> persistent;
};

Roots& Cache() {
    static Roots roots;
    return roots;
}

[[maybe_unused]] const bool resetRegistered = engine::StaticState::Register(
    "object roots", [] { Cache() = Roots{}; },
    [] { return Cache().scene.IsEmpty() && Cache().service.IsEmpty() && Cache().persistent.IsEmpty(); });

Ref<GameObject> Refill(Ref<GameObject>& cache, const char* name) {
    // A root destroyed since the last call tests false here and is looked up again.
    if (cache) return cache;
    cache = ObjectRoots::GetOrCreate(name);
    return cache;
}

} // namespace

Ref<GameObject> ObjectRoots::SceneRoot() { return Refill(Cache().scene, ObjectNames::kSceneRoot); }

Ref<GameObject> ObjectRoots::ServiceRoot() { return Refill(Cache().service, ObjectNames::kServiceRoot); }

Ref<GameObject> ObjectRoots::PersistentRoot() {
    auto& cache = Cache().persistent;
    if (cache) return cache;
    cache = GetOrCreate(ObjectNames::kPersistentRoot);
    // Outside play mode the Ref is empty, so there is nothing to keep.
    if (cache) engine::Object::DontDestroyOnLoad(cache);
    return cache;
}

Ref<GameObject> ObjectRoots::GetOrCreate(const std::string& name) {
    if (!engine::Application::isPlaying()) return {};
    if (auto found = GameObject::Find(name)) return found;
    return GameObject::Create(name);
}

void ObjectRoots::Attach(const Ref<engine::Object>& obj, const Ref<GameObject>& parent) {
    const std::string suffix = ObjectNames::kCloneSuffix;
    const std::string& name = obj->name();
    // Only one suffix is removed, and this happens even when no parent is given:
    // Crate(Clone)(Clone) becomes Crate(Clone).
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        obj->set_name(name.substr(0, name.size() - suffix.size()));
    if (!parent) return;
    if (auto component = obj.As<engine::Component>(); !component.IsEmpty()) {
        component->transform()->SetParent(parent->transform(), false);
    } else if (auto object = obj.As<GameObject>(); !object.IsEmpty()) {
        object->transform()->SetParent(parent->transform(), false);
    } else {
        throw engine::InvalidCastError("Specified cast is not valid.");
    }
}

bool ObjectRoots::MatchesMode(int32_t mode, bool value) {
    // Mode 0 accepts both values, 1 wants true, 2 wants false, and an unknown mode accepts
    // neither.
    switch (mode) {
        case 0: return true;
        case 1: return value;
        case 2: return !value;
        default: return false;
    }
}

} // namespace skarvel
