#pragma once
// Component lookups by a type parameter: a component class or an interface that
// components implement. Interfaces are tested component by component; classes use
// the engine's typed queries.

#include <type_traits>
#include <vector>

#include "core/objects/GameObjectUtil.h"
#include "engine/lang/Exceptions.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class ComponentUtil {
public:
    /// FindComponentUpwards of T, as a T.
    template <class T>
    static engine::Ref<T> FindInParents(const engine::Ref<engine::GameObject>& object, bool includeSelf) {
        return GameObjectUtil::FindComponentUpwards<T>(object, includeSelf);
    }

    /// The first component of the object, in component order, that is a T; null when none.
    template <class T>
    static engine::Ref<T> FindImplementer(const engine::Ref<engine::GameObject>& object) {
        for (const auto& component : object->GetComponents())
            if (auto typed = component.template As<T>(); !typed.IsEmpty()) return typed;
        return {};
    }

    /// Every component of the object that is a T.
    template <class T>
    static std::vector<engine::Ref<T>> GetComponentsOf(const engine::Ref<engine::GameObject>& object) {
        return GameObjectUtil::GetComponentsOfType<T>(object);
    }

    /// Every component of the object that is a T, in component order; it never adds one.
    template <class T>
    static std::vector<engine::Ref<T>> GetAll(const engine::Ref<engine::GameObject>& object) {
        return GetComponentsOf<T>(object);
    }

    /// Appends every component of the object that is a T, in order; the list is not cleared.
    template <class T>
    static void CollectComponents(const engine::Ref<engine::GameObject>& object, std::vector<engine::Ref<T>>* list) {
        if (!list) throw engine::ArgumentNullError("list");
        for (const auto& component : object->GetComponents())
            if (auto typed = component.template As<T>(); !typed.IsEmpty()) list->push_back(typed);
    }

    /// The T components of the object and below: interfaces over the whole tree (inactive included),
    /// classes by the engine's query (active objects only).
    template <class T>
    static std::vector<engine::Ref<T>> GetComponentsInChildrenOf(const engine::Ref<engine::GameObject>& object) {
        if constexpr (IsInterface<T>()) {
            std::vector<engine::Ref<T>> found;
            CollectComponentsInHierarchy(object->transform(), &found);
            return found;
        } else {
            return object->GetComponentsInChildren<T>();
        }
    }

    /// Appends the T components of the transform's object and of every descendant, depth first.
    template <class T>
    static void CollectComponentsInHierarchy(const engine::Ref<engine::Transform>& transform,
                                             std::vector<engine::Ref<T>>* list) {
        CollectComponents(transform->gameObject(), list);
        for (int32_t i = 0; i < transform->childCount(); ++i) CollectComponentsInHierarchy(transform->GetChild(i), list);
    }

    /// A new array with the same elements (a shallow copy).
    template <class T>
    static std::vector<T> CopyArray(const std::vector<T>& source) {
        return std::vector<T>(source.begin(), source.end());
    }

private:
    // An interface is any type that is not a component class.
    template <class T>
    static constexpr bool IsInterface() {
        return !std::is_base_of_v<engine::Component, T>;
    }
};

} // namespace skarvel
