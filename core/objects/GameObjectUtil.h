#pragma once
// Helpers over scene objects: child search, paths, layers and collision masks,
// messages, stripping components, and component lookups by type.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/objects/ExplodeOptions.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Regex.h"

namespace skarvel {

class GameObjectUtil {
public:
    /// Which components StripComponents removes (null: all of them).
    using StripFilter = std::function<bool(const engine::Ref<engine::Component>&)>;

    /// Broadcasts the destroy message (no receiver required), then destroys the object at the end of the frame.
    static void DestroyWithMessage(const engine::Ref<engine::GameObject>& object);
    /// The same, destroying after delay seconds.
    static void DestroyWithMessage(const engine::Ref<engine::GameObject>& object, float delay);
    /// Bit i set when the layer collides with layer i.
    static int32_t GetCollisionMask(int32_t layer);
    /// The collision mask of the object's layer.
    static int32_t GetCollisionMask(const engine::Ref<engine::GameObject>& object);
    /// Sets layer on the object and every descendant that is on fromLayer (all of them when fromLayer < 0).
    static void SetLayerRecursively(const engine::Ref<engine::GameObject>& object, int32_t layer, int32_t fromLayer = -1);
    /// SetActive on every direct child.
    static void SetChildrenActive(const engine::Ref<engine::GameObject>& object, bool active);
    /// Removes components from the object and its descendants with the default filter.
    static void StripComponents(const engine::Ref<engine::GameObject>& object);
    /// Removes the components the filter accepts: joints at once, the rest at the end of the frame.
    /// Each object's transform always stays.
    static void StripComponents(const engine::Ref<engine::GameObject>& object, const StripFilter& filter);
    /// The default strip filter: false for the transform, renderers, mesh filters, UI layout parts and marked components.
    static bool IsStrippable(const engine::Ref<engine::Component>& component);

    /// SendMessage with RequireReceiver or DontRequireReceiver.
    static void SendMessageTo(const engine::Ref<engine::GameObject>& object, const std::string& methodName,
                              bool requireReceiver);
    static void SendMessageTo(const engine::Ref<engine::GameObject>& object, const std::string& methodName,
                              const engine::Box& argument, bool requireReceiver);
    static void SendMessageTo(const engine::Ref<engine::Component>& component, const std::string& methodName,
                              bool requireReceiver);
    static void SendMessageTo(const engine::Ref<engine::Component>& component, const std::string& methodName,
                              const engine::Box& argument, bool requireReceiver);

    /// The first direct child, or null.
    static engine::Ref<engine::Transform> GetFirstChild(const engine::Ref<engine::Transform>& transform);
    /// The same first direct child, by the name level scripts call.
    static engine::Ref<engine::Transform> GetChildren(const engine::Ref<engine::Transform>& transform) {
        return GetFirstChild(transform);
    }
    /// Destroys every direct child object, at the end of the frame like any destroy.
    static void DestroyChildren(const engine::Ref<engine::GameObject>& object);
    /// The direct children in order.
    static std::vector<engine::Ref<engine::Transform>> GetChildArray(const engine::Ref<engine::Transform>& transform);
    /// The first descendant named exactly name, depth first, never the start itself; null when none.
    static engine::Ref<engine::Transform> FindChild(const engine::Ref<engine::Transform>& transform,
                                                    const std::optional<std::string>& name, bool includeInactive);
    /// The first descendant whose name the pattern matches anywhere (a null pattern matches nothing).
    static engine::Ref<engine::Transform> FindChild(const engine::Ref<engine::Transform>& transform,
                                                    const engine::Regex* pattern, bool includeInactive);
    /// Every descendant named exactly name, depth first.
    static std::vector<engine::Ref<engine::Transform>> FindChildren(const engine::Ref<engine::Transform>& transform,
                                                                    const std::optional<std::string>& name,
                                                                    bool includeInactive);
    /// Every descendant whose name the pattern matches.
    static std::vector<engine::Ref<engine::Transform>> FindChildren(const engine::Ref<engine::Transform>& transform,
                                                                    const engine::Regex* pattern,
                                                                    bool includeInactive);
    /// The names from the root down to the transform, joined by the path separator.
    static std::string GetPath(const engine::Ref<engine::Transform>& transform);
    /// The ancestors from the root down to the parent, then the transform itself when includeSelf.
    static std::vector<engine::Ref<engine::Transform>> GetAncestors(const engine::Ref<engine::Transform>& transform,
                                                                    bool includeSelf);
    /// A point in source's local space, in target's local space.
    static engine::Vector3 TransformPointTo(const engine::Ref<engine::Transform>& target,
                                            const engine::Ref<engine::Transform>& source, const engine::Vector3& point);
    /// A direction in source's local space, in target's local space (rotation only).
    static engine::Vector3 TransformDirectionTo(const engine::Ref<engine::Transform>& target,
                                                const engine::Ref<engine::Transform>& source,
                                                const engine::Vector3& direction);
    /// The same through the by-reference entry point; direction is left unchanged.
    static engine::Vector3 TransformDirectionTo(const engine::Ref<engine::Transform>& target,
                                                const engine::Ref<engine::Transform>& source,
                                                engine::Vector3& direction);
    /// World lengths of the transform's local unit axes.
    static engine::Vector3 GetWorldScale(const engine::Ref<engine::Transform>& transform);
    /// False when absent or its object is inactive; else the enabled flag of a behaviour, renderer or collider, else true.
    static bool IsEffectivelyEnabled(const engine::Ref<engine::Component>& component);
    /// The object's components that are a T (interfaces tested one by one, classes by the engine's query).
    template <class T>
    static std::vector<engine::Ref<T>> GetComponentsOfType(const engine::Ref<engine::GameObject>& object);
    /// The first T on the object (when includeSelf) or its ancestors, whatever their activity; null when none.
    template <class T>
    static engine::Ref<T> FindComponentUpwards(const engine::Ref<engine::GameObject>& object, bool includeSelf);
    /// The component's position among its object's components, or -1.
    static int32_t GetComponentIndex(const engine::Ref<engine::Component>& component);

    /// Gives every renderer without a body in the hierarchy a body, detaches it and pushes it away;
    /// the options' host removes the fragments after their delay. Null options: the defaults.
    static void Explode(const engine::Ref<engine::Transform>& root, const ExplodeOptions* options = nullptr);
};

template <class T>
std::vector<engine::Ref<T>> GameObjectUtil::GetComponentsOfType(const engine::Ref<engine::GameObject>& object) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        return object->GetComponents<T>();
    } else {
        std::vector<engine::Ref<T>> found;
        for (const auto& component : object->GetComponents())
            if (auto typed = component.template As<T>(); !typed.IsEmpty()) found.push_back(typed);
        return found;
    }
}

template <class T>
engine::Ref<T> GameObjectUtil::FindComponentUpwards(const engine::Ref<engine::GameObject>& object, bool includeSelf) {
    engine::Ref<engine::Transform> at = object->transform();
    if (!includeSelf) at = at->parent();
    for (; at; at = at->parent())
        if (auto found = at->GetComponent<T>(); !found.IsEmpty()) return found;
    return {};
}

} // namespace skarvel
