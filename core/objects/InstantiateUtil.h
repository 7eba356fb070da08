#pragma once
// How the game copies prefabs into the scene: every copy gets a parent (the scene
// root unless the caller names one) and loses the engine's clone suffix. T is a
// GameObject or a component class (copying a component copies its whole object).
// Each form reads the anchor's pose first, then the scene root, then copies, then
// attaches (keeping the copy's local pose under the parent).

#include "core/objects/ObjectRoots.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class InstantiateUtil {
public:
    /// A copy of source under parent (none when null).
    template <class T>
    static engine::Ref<T> InstantiateUnder(const engine::Ref<T>& source, const engine::Ref<engine::GameObject>& parent) {
        auto copy = engine::Object::Instantiate(source);
        ObjectRoots::Attach(copy, parent);
        return copy;
    }
    /// A copy created at a world pose, then put under parent.
    template <class T>
    static engine::Ref<T> InstantiateUnder(const engine::Ref<T>& source, const engine::Ref<engine::GameObject>& parent,
                                           const engine::Vector3& position, const engine::Quaternion& rotation) {
        auto copy = engine::Object::Instantiate(source, position, rotation);
        ObjectRoots::Attach(copy, parent);
        return copy;
    }
    /// A copy under the scene root.
    template <class T>
    static engine::Ref<T> SpawnInScene(const engine::Ref<T>& source) {
        return InstantiateUnder(source, ObjectRoots::SceneRoot());
    }
    /// A copy at a pose under the scene root.
    template <class T>
    static engine::Ref<T> SpawnInScene(const engine::Ref<T>& source, const engine::Vector3& position,
                                       const engine::Quaternion& rotation) {
        return InstantiateUnder(source, ObjectRoots::SceneRoot(), position, rotation);
    }

    /// SpawnInScene at the anchor's position and rotation.
    template <class T>
    static engine::Ref<T> InstantiateAt(const engine::Ref<T>& source, const engine::Ref<engine::Transform>& anchor) {
        const engine::Vector3 position = anchor->position();
        return SpawnInScene(source, position, anchor->rotation());
    }
    /// SpawnInScene at the anchor's position with rotation.
    template <class T>
    static engine::Ref<T> InstantiateAt(const engine::Ref<T>& source, const engine::Ref<engine::Transform>& anchor,
                                        const engine::Quaternion& rotation) {
        return SpawnInScene(source, anchor->position(), rotation);
    }
    /// SpawnInScene at position, unrotated.
    template <class T>
    static engine::Ref<T> InstantiateAt(const engine::Ref<T>& source, const engine::Vector3& position) {
        return SpawnInScene(source, position, engine::Quaternion::identity());
    }
    /// SpawnInScene at position and rotation.
    template <class T>
    static engine::Ref<T> InstantiateAt(const engine::Ref<T>& source, const engine::Vector3& position,
                                        const engine::Quaternion& rotation) {
        return SpawnInScene(source, position, rotation);
    }
    /// InstantiateUnder parent at the anchor's position and rotation.
    template <class T>
    static engine::Ref<T> InstantiateAt(const engine::Ref<T>& source, const engine::Ref<engine::GameObject>& parent,
                                        const engine::Ref<engine::Transform>& anchor) {
        const engine::Vector3 position = anchor->position();
        return InstantiateUnder(source, parent, position, anchor->rotation());
    }
    /// InstantiateUnder parent at the anchor's position with rotation.
    template <class T>
    static engine::Ref<T> InstantiateAt(const engine::Ref<T>& source, const engine::Ref<engine::GameObject>& parent,
                                        const engine::Ref<engine::Transform>& anchor,
                                        const engine::Quaternion& rotation) {
        return InstantiateUnder(source, parent, anchor->position(), rotation);
    }
    /// InstantiateUnder parent at position, unrotated.
    template <class T>
    static engine::Ref<T> InstantiateAt(const engine::Ref<T>& source, const engine::Ref<engine::GameObject>& parent,
                                        const engine::Vector3& position) {
        return InstantiateUnder(source, parent, position, engine::Quaternion::identity());
    }
    /// InstantiateUnder parent at position and rotation.
    template <class T>
    static engine::Ref<T> InstantiateAt(const engine::Ref<T>& source, const engine::Ref<engine::GameObject>& parent,
                                        const engine::Vector3& position, const engine::Quaternion& rotation) {
        return InstantiateUnder(source, parent, position, rotation);
    }
};

} // namespace skarvel
