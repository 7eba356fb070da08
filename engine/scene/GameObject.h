#pragma once
// A scene object: a name, tag, layer and active flag, its Transform and its
// components. The scene owns root objects; a parent transform owns its children.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentInfo.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SendMessageOptions.h"
#include "engine/scene/Transform.h"

namespace engine {

struct SceneData;
class Type;
enum class PrimitiveType : int32_t;

class GameObject final : public Object {
public:
    /// Destruction hands a scene object to the runtime until the frame's end.
    static constexpr bool kKeptUntilFrameEnd = true;

    /// Use GameObject::Create.
    explicit GameObject(std::string name);

    /// A new active object at the top of the active scene, with a Transform.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    /// A new object drawing a unit cube or quad (a MeshFilter and a MeshRenderer with a white material);
    /// ArgumentError for the other primitives, which are not built.
    static Ref<GameObject> CreatePrimitive(PrimitiveType type);

    /// Its transform.
    Ref<Transform> transform() const;
    /// Whether the object itself is active.
    bool activeSelf() const;
    /// Active itself and all its ancestors.
    bool activeInHierarchy() const;
    /// Activates or deactivates; scripts below get Awake/OnEnable or OnDisable at once.
    void SetActive(bool value);
    /// The layer, 0 to 31.
    int32_t layer() const;
    /// Sets the layer; ArgumentError outside 0 to 31.
    void set_layer(int32_t value);
    /// The tag ("Untagged" by default).
    const std::string& tag() const;
    void set_tag(std::string value);
    /// True when the object has this tag.
    bool CompareTag(std::string_view tag) const;
    /// The scene the object belongs to.
    Scene scene() const;

    /// Adds a new component of type T; on an active object its Awake and OnEnable run inside the call.
    template <class T>
    Ref<T> AddComponent();
    /// Adds a component of a kind chosen at run time, made by its registered factory, as the template form
    /// does; a type that is no creatable component class logs the engine's error and gives null.
    Ref<Component> AddComponent(const Type& componentType);
    /// The first component of type T (a class or an interface), disabled ones included.
    template <class T>
    Ref<T> GetComponent() const;
    /// Every component of type T, in component order.
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    /// Every component, in component order (the transform first).
    std::vector<Ref<Component>> GetComponents() const;
    /// The first T on the object or its ancestors, on active objects only.
    template <class T>
    Ref<T> GetComponentInParent() const;
    /// The first T on the object or its descendants, depth first.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on the object and its descendants, depth first; active objects only unless asked.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    /// An active object by name, or by a "parent/child" path ("/root/child" anchors at the top).
    static Ref<GameObject> Find(std::string_view name);

    /// Calls the method of that name on every script of the object, enabled or not (nothing when inactive).
    void SendMessage(const std::string& methodName, const Box& value = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(const std::string& methodName, SendMessageOptions options) const;
    /// SendMessage on the object and then each ancestor.
    void SendMessageUpwards(const std::string& methodName, const Box& value = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(const std::string& methodName, SendMessageOptions options) const;
    /// SendMessage on the object and every active descendant.
    void BroadcastMessage(const std::string& methodName, const Box& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(const std::string& methodName, SendMessageOptions options) const;

    /// The components in order, for the engine's walks (no checks).
    const std::vector<std::shared_ptr<Component>>& ComponentsUnchecked() const noexcept { return components_; }
    /// The transform without checks, for the engine's walks.
    Transform& TransformUnchecked() const noexcept { return *transform_; }
    /// activeInHierarchy without checks.
    bool ActiveInHierarchyUnchecked() const noexcept { return activeInHierarchy_; }

private:
    friend class Lifecycle;
    friend class Component;
    Ref<Component> Attach(std::shared_ptr<Component> component, const ComponentInfo& info);
    // Depth first; visit returns false to stop the walk, and so does the walk.
    template <class T, class F>
    bool VisitInChildren(bool includeInactive, F&& visit) const;

    std::vector<std::shared_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    SceneData* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int32_t layer_ = 0;
    std::string tag_ = "Untagged";
};

template <class T>
const ComponentInfo& ComponentInfo::Of() {
    static const ComponentInfo& info = [] () -> const ComponentInfo& {
        ComponentInfo built;
        built.type = typeid(T);
        built.callbacks = OverriddenCallbacks<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            built.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        return Register(built);
    }();
    return info;
}

namespace detail {
// Whether a component is a T, and where its T part lies, depend on its class alone: one
// dynamic_cast per class answers every later lookup (a failed cast compares type names).
template <class T>
T* ComponentAs(Component& component) {
    constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    static std::vector<std::ptrdiff_t> offsets;
    const uint32_t serial = component.info().serial;
    if (serial >= offsets.size()) offsets.resize(serial + 1, kUnknown);
    std::ptrdiff_t& offset = offsets[serial];
    if (offset == kUnknown) {
        T* typed = dynamic_cast<T*>(&component);
        offset = typed ? reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(&component) : kNotA;
        return typed;
    }
    if (offset == kNotA) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(&component);
    else return reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
}
} // namespace detail

template <class T>
Ref<T> GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component class");
    ThrowIfDead();
    auto component = std::make_shared<T>();
    Ref<T> result(component);
    if (Attach(std::move(component), ComponentInfo::Of<T>()).IsEmpty()) return {};
    return result;
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    ThrowIfDead();
    for (const auto& component : components_)
        if (component->IsAlive())
            if (auto* typed = detail::ComponentAs<T>(*component)) return Ref<T>(typed);
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    ThrowIfDead();
    std::vector<Ref<T>> found;
    for (const auto& component : components_)
        if (component->IsAlive())
            if (auto* typed = detail::ComponentAs<T>(*component)) found.emplace_back(typed);
    return found;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    ThrowIfDead();
    for (const Transform* at = transform_; at; at = at->ParentUnchecked()) {
        const GameObject* object = at->OwnerUnchecked();
        if (!object->activeInHierarchy_) continue;
        for (const auto& component : object->components_)
            if (component->IsAlive())
                if (auto* typed = detail::ComponentAs<T>(*component)) return Ref<T>(typed);
    }
    return {};
}

template <class T, class F>
bool GameObject::VisitInChildren(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    for (const auto& component : components_)
        if (component->IsAlive())
            if (auto* typed = detail::ComponentAs<T>(*component))
                if (!visit(typed)) return false;
    for (const auto& child : transform_->ChildObjects())
        if (!child->template VisitInChildren<T>(includeInactive, visit)) return false;
    return true;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    ThrowIfDead();
    Ref<T> found;
    VisitInChildren<T>(includeInactive, [&](T* typed) {
        if (found.IsEmpty()) found = Ref<T>(typed);
        return false;
    });
    return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    ThrowIfDead();
    std::vector<Ref<T>> found;
    VisitInChildren<T>(includeInactive, [&](T* typed) {
        found.emplace_back(typed);
        return true;
    });
    return found;
}

template <class T>
Ref<T> Component::GetComponent() const {
    return Owner().template GetComponent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return Owner().template GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return Owner().template GetComponentInParent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return Owner().template GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return Owner().template GetComponentsInChildren<T>(includeInactive);
}

} // namespace engine
