#pragma once
// The engine's rules for objects coming to life, activating, enabling,
// re-parenting, receiving messages, being copied and being destroyed, in the
// engine's order of callbacks. Only the engine layer calls this.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/lang/Box.h"
#include "engine/scene/ScriptCallback.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class MonoBehaviour;
class Transform;
struct ComponentInfo;
struct SceneData;

class Lifecycle {
public:
    /// A detached, inactive-in-hierarchy object with its transform (of the given transform class).
    static std::shared_ptr<GameObject> NewObject(std::string name, const ComponentInfo& transformInfo);
    /// Puts a detached object at the end of a scene's roots and activates it as its flags say.
    static void AddRoot(SceneData& scene, const std::shared_ptr<GameObject>& object);
    /// Puts a detached object last under a detached parent, building a tree before it enters a scene.
    static void AddDetachedChild(GameObject& parent, const std::shared_ptr<GameObject>& child);
    /// Adds a component; on an active object runs its Awake and OnEnable.
    static Ref<Component> Attach(GameObject& object, std::shared_ptr<Component> component, const ComponentInfo& info);

    /// GameObject::SetActive.
    static void SetActive(GameObject& object, bool value);
    /// Behaviour::set_enabled.
    static void SetEnabled(Behaviour& behaviour, bool value);
    /// Recomputes activeInHierarchy below object and runs the callbacks of what changed.
    static void RefreshActive(GameObject& object);

    /// Transform::SetParent.
    static void SetParent(Transform& child, Transform* parent, bool worldPositionStays);
    /// Tells the components of object and its descendants that a parent above them changed.
    static void NotifyParentChanged(GameObject& object);
    /// Tells the components of object that its rectangle changed size.
    static void NotifyRectChanged(GameObject& object);
    /// Tells the components of object that its layer changed.
    static void NotifyLayerChanged(GameObject& object);
    /// Moves a root object into another scene.
    static void MoveRoot(GameObject& root, SceneData& scene);

    /// Destroys now: OnDisable, OnDestroy, marked dead and detached (memory lives on while held).
    static void DestroyNow(Object& object);
    /// Destroys every root of a scene in order.
    static void DestroyRoots(SceneData& scene);
    /// Calls OnApplicationQuit on every script of the active objects of a scene.
    static void SendApplicationQuit(SceneData& scene);

    /// Runs a queued script's Start (if it is still enabled and not started) and puts it on its frame lists.
    static void RunStart(MonoBehaviour& behaviour);
    /// Calls a parameterless callback if the script's class overrides it; an exception is logged.
    static void Call(MonoBehaviour& behaviour, ScriptCallback callback);

    /// Calls the message method on every script of an active object; true when any answered.
    static bool Send(const GameObject& object, const std::string& methodName, const Box& value);

    /// Instantiate's deep copy (see Object::Instantiate).
    static Ref<Object> Instantiate(const Ref<Object>& original, const Object::Placement& placement);

    /// Visits every object of a scene, depth first in child order.
    static void ForEachObject(const SceneData& scene, const std::function<void(GameObject&)>& visit);

private:
    static void Activate(GameObject& object);
    static void Deactivate(GameObject& object);
    /// Sets object and its active-self descendants active in the hierarchy, listing them top-down.
    static void MarkActive(GameObject& object, std::vector<std::shared_ptr<GameObject>>& marked);
    static void ActivateComponent(Component& component);
    static void DeactivateComponent(Component& component);
    static void EnableBehaviour(MonoBehaviour& behaviour);
    static void DisableBehaviour(MonoBehaviour& behaviour);
    static void RegisterLists(MonoBehaviour& behaviour);
    static void DestroyGameObject(GameObject& object);
    static void DestroyComponent(Component& component);
    static void Detach(GameObject& object);
    static void SetScene(GameObject& object, SceneData* scene);
    // Calls notify on the live components of an active object; false when it is inactive.
    static bool NotifyComponents(GameObject& object, void (Component::*notify)());
};

} // namespace engine
