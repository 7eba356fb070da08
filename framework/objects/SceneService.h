#pragma once
// The find-or-create rule of the framework's scene services.

#include "core/objects/ObjectRoots.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// The cached instance while it lives; else the scene's first T; else a T on a new object of that name,
/// under parent when there is one. The result is cached.
template <class T>
engine::Ref<T> FindOrCreateService(engine::Ref<T>& cached, const char* name,
                                   const engine::Ref<engine::GameObject>& parent) {
    if (cached) return cached;
    if (auto found = engine::Object::FindObjectOfType<T>()) {
        cached = found;
        return cached;
    }
    auto object = engine::GameObject::Create(name);
    if (parent) ObjectRoots::Attach(object, parent);
    cached = object->AddComponent<T>();
    return cached;
}

} // namespace skarvel
