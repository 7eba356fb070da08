/*
 * Turns typed calls into untyped ones: each Instantiate overload fills a Placement, upcasts the
 * original, and casts the copy back to T. The searches filter the SceneObjects list by the same
 * cast. Ref.h includes this header at its end, because these bodies need the complete Ref.
 */
#pragma once
// The typed forms of Object's static helpers, over their untyped cores.

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

template <class T>
Ref<T> Object::Instantiate(const Ref<T>& original) {
    return InstantiateObject(Ref<Object>(original.template As<Object>()), Placement{}).template As<T>();
}

template <class T>
Ref<T> Object::Instantiate(const Ref<T>& original, const Ref<Transform>& parent, bool worldPositionStays) {
    Placement placement;
    // A raw pointer, null when the parent handle is empty; hasParent still records that a parent
    // was passed.
    placement.parent = parent.Get();
    placement.hasParent = true;
    placement.worldPositionStays = worldPositionStays;
    return InstantiateObject(Ref<Object>(original.template As<Object>()), placement).template As<T>();
}

template <class T>
Ref<T> Object::Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation) {
    Placement placement;
    placement.hasPose = true;
    placement.position = position;
    placement.rotation = rotation;
    return InstantiateObject(Ref<Object>(original.template As<Object>()), placement).template As<T>();
}

template <class T>
Ref<T> Object::Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation,
                           const Ref<Transform>& parent) {
    Placement placement;
    placement.parent = parent.Get();
    placement.hasParent = true;
    // The pose given is in world space, so it must not be read as local to the parent.
    placement.worldPositionStays = true;
    placement.hasPose = true;
    placement.position = position;
    placement.rotation = rotation;
    return InstantiateObject(Ref<Object>(original.template As<Object>()), placement).template As<T>();
}

template <class T>
Ref<T> Object::FindObjectOfType() {
    // The full scene list is built before the first match is taken, so each call costs a whole
    // scene walk.
    for (const auto& object : SceneObjects())
        if (auto typed = object.template As<T>(); !typed.IsEmpty()) return typed;
    return {};
}

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType() {
    std::vector<Ref<T>> found;
    // As returns an empty handle when the cast fails, so IsEmpty tests the type here, not
    // liveness.
    for (const auto& object : SceneObjects())
        if (auto typed = object.template As<T>(); !typed.IsEmpty()) found.push_back(typed);
    return found;
}

} // namespace engine
