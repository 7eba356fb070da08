#pragma once
// Base of everything attached to a GameObject.

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/lang/Box.h"
#include "engine/scene/SendMessageOptions.h"

namespace engine {

class GameObject;
class Transform;
class RemapTable;
struct ComponentInfo;

class Component : public Object {
public:
    /// Destruction hands a scene object to the runtime until the frame's end.
    static constexpr bool kKeptUntilFrameEnd = true;

    /// The game object this component is attached to.
    Ref<GameObject> gameObject() const;
    /// The transform of that game object.
    Ref<Transform> transform() const;
    /// The game object's name.
    const std::string& name() const override;
    /// Renames the game object.
    void set_name(std::string value) override;
    /// The game object's tag.
    const std::string& tag() const;
    /// Sets the game object's tag.
    void set_tag(std::string value);
    /// True when the game object has this tag.
    bool CompareTag(std::string_view tag) const;

    /// The first component of type T on the same object (disabled ones included).
    template <class T>
    Ref<T> GetComponent() const;
    /// Every component of type T on the same object.
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    /// The first T on the object or its ancestors (active objects only).
    template <class T>
    Ref<T> GetComponentInParent() const;
    /// The first T on the object or its descendants, depth first.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on the object and its descendants, depth first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

    /// GameObject::SendMessage on this component's object.
    void SendMessage(const std::string& methodName, const Box& value = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    /// GameObject::SendMessageUpwards on this component's object.
    void SendMessageUpwards(const std::string& methodName, const Box& value = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    /// GameObject::BroadcastMessage on this component's object.
    void BroadcastMessage(const std::string& methodName, const Box& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    /// Copies the stored fields of source (same class) for Instantiate; remap maps references inside the copied tree.
    virtual void CopyFieldsFrom(const Component& source, const RemapTable& remap);

    /// What the runtime knows of this component's class.
    const ComponentInfo& info() const { return *info_; }
    /// The game object without checks, for the engine's own hot paths (null once detached).
    GameObject* OwnerUnchecked() const noexcept { return owner_; }

protected:
    Component();
    /// Engine components react here to becoming active and enabled (scripts use OnEnable).
    virtual void OnEngineEnable() {}
    /// Engine components react here to no longer being active and enabled.
    virtual void OnEngineDisable() {}
    /// Engine components release what they hold here when destroyed.
    virtual void OnEngineDestroy() {}
    /// Called when the transform of this object or of an ancestor got a new parent.
    virtual void OnEngineParentChanged() {}
    /// Called when the rectangle of this object's RectTransform changed size.
    virtual void OnEngineRectChanged() {}
    /// Called when this object's layer changed.
    virtual void OnEngineLayerChanged() {}

private:
    friend class Lifecycle;
    friend class GameObject;
    GameObject& Owner() const;

    GameObject* owner_ = nullptr;  // valid while this component is not dead
    const ComponentInfo* info_ = nullptr;
    bool engineEnabled_ = false;  // OnEngineEnable ran and OnEngineDisable not since
};

} // namespace engine
