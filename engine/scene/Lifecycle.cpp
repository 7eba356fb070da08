/*
 * Creates, activates, moves, messages, copies and destroys scene objects, running their callbacks
 * in a fixed order. Activation flows through RefreshActive, which compares an object's wanted
 * state with its current one and hands a difference to Activate or Deactivate; those reach the
 * components, where scripts and engine components take separate paths. Structural changes such as
 * AddRoot, SetParent and Instantiate link the object and set its scene first, then call
 * RefreshActive, so callbacks see the finished hierarchy. Callbacks may add, move or destroy
 * things, so loops that run them walk copies of the lists and the code tests state again after
 * each call. Destruction marks objects, runs OnDisable and then OnDestroy, and leaves the memory
 * to the runtime until the frame ends.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/console/Debug.h"
#include "engine/content/ComponentTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentListChanges.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RemapTable.h"

namespace engine {

namespace {

// Rises by one when Attach, DestroyComponent or Instantiate alters a component list, so two equal
// readings mean none of them did so in between. The transform that NewObject installs is not
// counted.
uint64_t componentListChanges = 0;

using Components = std::vector<std::shared_ptr<Component>>;
using Objects = std::vector<std::shared_ptr<GameObject>>;

// Matches by address, keeps the order of the rest and does nothing when the item is absent.
// Erasing may drop the last owning pointer, so a caller that still needs the item must hold it
// first.
template <class T>
void RemoveFrom(std::vector<std::shared_ptr<T>>& list, const T& item) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == &item; });
    if (found != list.end()) list.erase(found);
}

// Null means an engine component. That result splits activation and destruction into the script
// path and the engine path.
MonoBehaviour* AsScript(Component& component) { return dynamic_cast<MonoBehaviour*>(&component); }

// The object must already be owned by a shared_ptr, as the ones from NewObject are; otherwise
// shared_from_this throws.
std::shared_ptr<GameObject> Hold(GameObject& object) {
    return std::static_pointer_cast<GameObject>(object.shared_from_this());
}

void MarkSubtree(GameObject& object, Object::LifeState state) {
    ObjectLife::SetState(object, state);
    for (const auto& component : object.ComponentsUnchecked()) ObjectLife::SetState(*component, state);
    for (const auto& child : object.TransformUnchecked().ChildObjects()) MarkSubtree(*child, state);
}

} // namespace

// ---- creation -------------------------------------------------------------

uint64_t ComponentListChanges() noexcept { return componentListChanges; }

// The transform always takes slot 0 of the component list. Attach replaces that slot and
// Instantiate starts copying at slot 1, so nothing may be inserted before it. The info is kept by
// address and must outlive the object, and its factory must produce a Transform because the cast
// is unchecked.
std::shared_ptr<GameObject> Lifecycle::NewObject(std::string name, const ComponentInfo& transformInfo) {
    auto object = std::make_shared<GameObject>(std::move(name));
    auto transform = transformInfo.create();
    transform->owner_ = object.get();
    transform->info_ = &transformInfo;
    object->transform_ = static_cast<Transform*>(transform.get());
    object->components_.push_back(std::move(transform));
    return object;
}

// The scene must be set before RefreshActive, which treats a root without a scene as inactive and
// would run no callbacks.
void Lifecycle::AddRoot(SceneData& scene, const std::shared_ptr<GameObject>& object) {
    scene.roots.push_back(object);
    SetScene(*object, &scene);
    RefreshActive(*object);
}

// Sets neither scene nor active state. AddRoot on the top of the tree later does both for all
// descendants in one go.
void Lifecycle::AddDetachedChild(GameObject& parent, const std::shared_ptr<GameObject>& child) {
    parent.transform_->children_.push_back(child);
    child->transform_->parent_ = parent.transform_;
    child->transform_->Invalidate();
}

// An empty reference means the component was refused. A transform takes the replacement branch and
// runs no activation; other components are appended and wake at once if the object is active.
Ref<Component> Lifecycle::Attach(GameObject& object, std::shared_ptr<Component> component, const ComponentInfo& info) {
    if (auto* transform = dynamic_cast<Transform*>(component.get())) {
        // A transform can only replace the plain one, by a subclass (a rect transform).
        Transform& old = *object.transform_;
        // Both types are compared exactly. A subclass over a plain Transform passes, while plain
        // over plain, or a subclass over another subclass, is refused.
        if (typeid(old) != typeid(Transform) || typeid(*transform) == typeid(Transform)) {
            Debug::LogError("Can't add component '" + transform->TypeName() + "' to " + object.name() +
                                " because such a component is already added to the game object!",
                            Ref<Object>(&object));
            return {};
        }
        transform->owner_ = &object;
        transform->info_ = &info;
        transform->parent_ = old.parent_;
        // The child list moves over whole, so each child's parent pointer must then be redirected
        // from the old transform to the new one.
        transform->children_ = std::move(old.children_);
        transform->localPosition_ = old.localPosition_;
        transform->localRotation_ = old.localRotation_;
        transform->localScale_ = old.localScale_;
        // The new transform starts dirty, so its cached children must be made dirty too.
        for (const auto& child : transform->children_) {
            child->transform_->parent_ = transform;
            child->transform_->Invalidate();
        }
        // References still pointing to the old transform now find a dead object rather than a
        // second live transform.
        ObjectLife::SetState(old, Object::LifeState::Dead);
        object.transform_ = transform;
        // Keeps the old transform allocated until this branch returns, after slot 0 and transform_
        // both point to its replacement.
        auto keep = std::move(object.components_[0]);
        object.components_[0] = std::move(component);
        ++componentListChanges;
        transform->Invalidate();
        return Ref<Component>(transform);
    }
    component->owner_ = &object;
    component->info_ = &info;
    Component& added = *component;
    object.components_.push_back(std::move(component));
    ++componentListChanges;
    Ref<Component> result(&added);
    // On an inactive object nothing runs now; Activate wakes the component when the object becomes
    // active.
    if (object.activeInHierarchy_) {
        // Awake or OnEnable may destroy the component and so remove it from the list, and this
        // pointer keeps it valid until activation has returned.
        auto hold = added.shared_from_this();
        ActivateComponent(added);
    }
    return result;
}

// ---- activation -----------------------------------------------------------

void Lifecycle::Call(MonoBehaviour& behaviour, ScriptCallback callback) {
    // Classes without this callback leave here, before the hold and the try block are set up.
    if (!behaviour.info().Has(callback)) return;
    auto hold = behaviour.shared_from_this();
    // An exception ends only this callback. A script whose Awake throws still goes on to OnEnable,
    // because the caller sees a normal return.
    try {
        switch (callback) {
// Expands to one case per listed callback, each calling the method of the same name, so an
// addition to the list needs no change here.
#define ENGINE_CALLBACK_CASE(name) \
    case ScriptCallback::name: behaviour.name(); break;
            ENGINE_SCRIPT_CALLBACKS(ENGINE_CALLBACK_CASE)
#undef ENGINE_CALLBACK_CASE
            default: break;
        }
    } catch (...) {
        Debug::LogCurrentException(Ref<Object>(&behaviour));
    }
}

// Under an inactive parent only the flag changes: RefreshActive computes false, finds the object
// already inactive and stops. The flag takes effect once the parent is activated.
void Lifecycle::SetActive(GameObject& object, bool value) {
    if (object.activeSelf_ == value) return;
    object.activeSelf_ = value;
    RefreshActive(object);
}

void Lifecycle::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    // A root counts as having an active parent once it is in a scene. Detached trees therefore
    // stay inactive whatever their own flags say.
    const bool parentActive = parent ? parent->owner_->activeInHierarchy_ : object.scene_ != nullptr;
    const bool should = object.activeSelf_ && parentActive && object.State() != Object::LifeState::Dead;
    // An unchanged state ends the work here, so repeated calls never run callbacks twice and
    // unaffected subtrees are not walked.
    if (should == object.activeInHierarchy_) return;
    if (should)
        Activate(object);
    else
        Deactivate(object);
}

void Lifecycle::Activate(GameObject& object) {
    // The whole subtree counts as active before any callback runs, so an OnEnable finds the
    // active children (GetComponentsInChildren). The engine's own components (bodies, colliders,
    // renderers) come up first, so a script's Awake and OnEnable see them attached whatever the
    // order of the components; then the scripts wake top-down.
    Objects activated;
    MarkActive(object, activated);
    // For a parent with a transform, script A and a collider, and a child with script B, the first
    // pass enables both transforms and the collider, and the second wakes A and then B.
    for (const bool scripts : {false, true}) {
        for (const auto& each : activated) {
            // Callbacks may change the real list. A component added meanwhile is missing from this
            // copy, but Attach activates it itself because the object is already marked active.
            Components components = each->components_;
            for (const auto& component : components) {
                if (!each->activeInHierarchy_) break;  // a callback deactivated it again
                if (component->IsAlive() && component->owner_ == each.get() && (AsScript(*component) != nullptr) == scripts)
                    ActivateComponent(*component);
            }
        }
    }
}

// Descent stops at a child whose own flag is off, leaving everything below it inactive. The list
// owns its entries, so they outlive callbacks that destroy them.
void Lifecycle::MarkActive(GameObject& object, std::vector<std::shared_ptr<GameObject>>& marked) {
    object.activeInHierarchy_ = true;
    marked.push_back(Hold(object));
    for (const auto& child : object.transform_->children_)
        if (child->activeSelf_ && !child->activeInHierarchy_ && child->State() != Object::LifeState::Dead)
            MarkActive(*child, marked);
}

void Lifecycle::Deactivate(GameObject& object) {
    auto hold = Hold(object);
    // Cleared before any callback, so OnDisable already sees the object as inactive.
    object.activeInHierarchy_ = false;
    Components components = object.components_;
    for (const auto& component : components)
        if (component->owner_ == &object) DeactivateComponent(*component);
    Objects children = object.transform_->children_;
    // A callback may have moved a child elsewhere, and SetParent has then refreshed it already.
    // For the remaining children RefreshActive finds an inactive parent and deactivates those that
    // were active.
    for (const auto& child : children)
        if (child->transform_->parent_ == object.transform_) RefreshActive(*child);
}

void Lifecycle::ActivateComponent(Component& component) {
    GameObject& object = *component.owner_;
    if (MonoBehaviour* script = AsScript(component)) {
        // Awake runs once per script, even on a disabled one, since enabled_ is only consulted for
        // OnEnable. The flag is set before the call so that reactivation from within Awake cannot
        // run it again.
        if (!script->awoken_) {
            script->awoken_ = true;
            Call(*script, ScriptCallback::Awake);
        }
        if (!script->IsAlive() || !object.activeInHierarchy_) return;
        // Awake may have switched the script off and on again, in which case SetEnabled has
        // already enabled it and a second OnEnable must not follow.
        if (script->enabled_ && !script->enabledInRuntime_) EnableBehaviour(*script);
        return;
    }
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // Engine components that are not a Behaviour have no enabled flag and come up with their
    // object. The engineEnabled_ flag pairs each enable call with one disable call.
    if (!component.engineEnabled_ && (!behaviour || behaviour->enabled_)) {
        component.engineEnabled_ = true;
        component.OnEngineEnable();
    }
}

void Lifecycle::DeactivateComponent(Component& component) {
    if (MonoBehaviour* script = AsScript(component)) {
        // A script that was never enabled, or was disabled earlier, gets no OnDisable here.
        if (script->enabledInRuntime_) DisableBehaviour(*script);
        // Deactivating the object ends its routines; disabling the script alone does not.
        if (auto* runtime = Runtime::Current()) runtime->Scheduler().StopAll(*script);
        return;
    }
    if (component.engineEnabled_) {
        component.engineEnabled_ = false;
        component.OnEngineDisable();
    }
}

void Lifecycle::EnableBehaviour(MonoBehaviour& behaviour) {
    // Set before the callback, so a script that disables itself in OnEnable goes through
    // DisableBehaviour; the test after the call then keeps it off the queue and the frame lists.
    behaviour.enabledInRuntime_ = true;
    Call(behaviour, ScriptCallback::OnEnable);
    if (!behaviour.IsAlive() || !behaviour.enabledInRuntime_) return;
    // A script enabled for the first time is only queued, and RunStart adds it to the frame lists
    // after Start. Later enables go straight to the lists, so Start precedes the first Update.
    if (behaviour.started_)
        RegisterLists(behaviour);
    else if (auto* runtime = Runtime::Current())
        runtime->QueueStart(behaviour);
}

// Leaves the frame lists before OnDisable runs. A Start still queued is not withdrawn; RunStart
// skips it if the script is disabled at that time.
void Lifecycle::DisableBehaviour(MonoBehaviour& behaviour) {
    behaviour.enabledInRuntime_ = false;
    if (auto* runtime = Runtime::Current()) {
        runtime->List(FrameList::FixedUpdate).Remove(behaviour);
        runtime->List(FrameList::Update).Remove(behaviour);
        runtime->List(FrameList::LateUpdate).Remove(behaviour);
        runtime->List(FrameList::OnGUI).Remove(behaviour);
    }
    Call(behaviour, ScriptCallback::OnDisable);
}

void Lifecycle::RunStart(MonoBehaviour& behaviour) {
    // A script disabled and enabled again before its Start may be queued more than once; started_
    // turns the later entries into no-ops.
    if (!behaviour.IsAlive() || !behaviour.enabledInRuntime_ || behaviour.started_) return;
    // Stays set even if Start throws, so Start is not retried, and the script still joins its
    // frame lists.
    behaviour.started_ = true;
    Call(behaviour, ScriptCallback::Start);
    if (behaviour.IsAlive() && behaviour.enabledInRuntime_) RegisterLists(behaviour);
}

void Lifecycle::RegisterLists(MonoBehaviour& behaviour) {
    auto* runtime = Runtime::Current();
    if (!runtime) return;
    // The script joins only the lists whose callback its class has, which spares the frame loops
    // empty calls.
    const ComponentInfo& info = behaviour.info();
    if (info.Has(ScriptCallback::FixedUpdate)) runtime->List(FrameList::FixedUpdate).Add(behaviour);
    if (info.Has(ScriptCallback::Update)) runtime->List(FrameList::Update).Add(behaviour);
    if (info.Has(ScriptCallback::LateUpdate)) runtime->List(FrameList::LateUpdate).Add(behaviour);
    if (info.Has(ScriptCallback::OnGUI)) runtime->List(FrameList::OnGUI).Add(behaviour);
}

void Lifecycle::SetEnabled(Behaviour& behaviour, bool value) {
    if (behaviour.enabled_ == value) return;
    behaviour.enabled_ = value;
    GameObject* object = behaviour.owner_;
    // On an inactive object the stored flag is enough, because ActivateComponent reads it when the
    // object becomes active.
    if (!object || !object->activeInHierarchy_) return;
    auto hold = behaviour.shared_from_this();
    if (auto* script = dynamic_cast<MonoBehaviour*>(&behaviour)) {
        // The object may be marked active while Activate has not yet reached this script. Without
        // the awoken_ test its OnEnable would run before its Awake; ActivateComponent enables it
        // later instead.
        if (value && !script->enabledInRuntime_ && script->awoken_)
            EnableBehaviour(*script);
        else if (!value && script->enabledInRuntime_)
            DisableBehaviour(*script);
        return;
    }
    if (value)
        ActivateComponent(behaviour);
    else
        DeactivateComponent(behaviour);
}

// ---- hierarchy ------------------------------------------------------------

void Lifecycle::SetScene(GameObject& object, SceneData* scene) {
    object.scene_ = scene;
    for (const auto& child : object.transform_->children_) SetScene(*child, scene);
}

// Removes the owning pointer from the parent or the scene roots, so the caller must hold the
// object. The object's scene pointer and active state are left for the caller to update.
void Lifecycle::Detach(GameObject& object) {
    Transform& transform = *object.transform_;
    if (transform.parent_) {
        RemoveFrom(transform.parent_->children_, object);
        transform.parent_ = nullptr;
    } else if (object.scene_) {
        RemoveFrom(object.scene_->roots, object);
    }
}

void Lifecycle::SetParent(Transform& child, Transform* parent, bool worldPositionStays) {
    GameObject& object = *child.owner_;
    if (parent == child.parent_) return;
    // Parenting a transform to itself or to something below it would form a cycle and make the
    // recursive walks endless.
    if (parent && (parent == &child || parent->IsChildOf(Ref<Transform>(&child)))) {
        Debug::LogError("Can't make '" + object.name() + "' a child of its own descendant '" +
                            parent->owner_->name() + "'.",
                        Ref<Object>(&object));
        return;
    }
    // The world pose depends on the old parent, so it must be read before Detach.
    const Vector3 worldPosition = child.position();
    const Quaternion worldRotation = child.rotation();
    const Vector3 worldScale = child.lossyScale();
    // A new parent decides the scene; an object moved to the root level stays in its own scene, or
    // joins the active one if it had none.
    SceneData* scene = parent ? parent->owner_->scene_ : object.scene_;
    if (!scene) scene = &Runtime::Require().ActiveScene();

    auto hold = Hold(object);
    Detach(object);
    if (parent) {
        parent->children_.push_back(hold);
        child.parent_ = parent;
    } else {
        scene->roots.push_back(hold);
    }
    SetScene(object, scene);
    if (worldPositionStays) {
        child.localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        child.localRotation_ = parent ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Under a parent
        // scale of 0 the 6 is kept, which avoids a division by zero.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        child.localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                             divide(worldScale.z, parentScale.z)};
    }
    // Runs whether or not the pose was converted: with the local values kept, the new parent alone
    // changes the world pose.
    child.Invalidate();
    // Activation is settled before the notification, so an object moved under an inactive parent
    // is disabled and then hears nothing. These callbacks may also destroy it, hence the following
    // test.
    RefreshActive(object);
    if (object.IsAlive()) NotifyParentChanged(object);
}

bool Lifecycle::NotifyComponents(GameObject& object, void (Component::*notify)()) {
    // Inactive objects hear nothing.
    if (!object.activeInHierarchy_) return false;
    auto hold = Hold(object);
    Components components = object.components_;
    for (const auto& component : components) {
        // Tested for each component in turn, because an earlier handler may have destroyed a later
        // entry of the copied list.
        if (!component->IsAlive()) continue;
        try {
            ((*component).*notify)();
        } catch (...) {
            Debug::LogCurrentException(Ref<Object>(component.get()));
        }
    }
    return true;
}

void Lifecycle::NotifyParentChanged(GameObject& object) {
    // The children of an inactive object are inactive too.
    if (!NotifyComponents(object, &Component::OnEngineParentChanged)) return;
    Objects children = object.transform_->children_;
    for (const auto& child : children) NotifyParentChanged(*child);
}

void Lifecycle::NotifyRectChanged(GameObject& object) { NotifyComponents(object, &Component::OnEngineRectChanged); }

void Lifecycle::NotifyLayerChanged(GameObject& object) { NotifyComponents(object, &Component::OnEngineLayerChanged); }

void Lifecycle::MoveRoot(GameObject& root, SceneData& scene) {
    if (root.scene_ == &scene) return;
    auto hold = Hold(root);
    // Detach finds the old root list through the object's scene pointer, so that pointer may
    // change only afterwards. No callbacks run.
    Detach(root);
    scene.roots.push_back(hold);
    SetScene(root, &scene);
}

// Each object is visited before its children, whose list is copied after the visit, so children
// added by the visitor are included while new roots are not. Objects destroyed during the walk may
// still be visited, and the visitor has to check for that.
void Lifecycle::ForEachObject(const SceneData& scene, const std::function<void(GameObject&)>& visit) {
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        visit(object);
        Objects children = object.transform_->children_;
        for (const auto& child : children) walk(*child);
    };
    Objects roots = scene.roots;
    for (const auto& root : roots) walk(*root);
}

// ---- destruction ----------------------------------------------------------

void Lifecycle::DestroyNow(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) return DestroyGameObject(*gameObject);
    if (auto* component = dynamic_cast<Component*>(&object)) return DestroyComponent(*component);
    if (object.State() == Object::LifeState::Alive) ObjectLife::SetState(object, Object::LifeState::Dead);
}

void Lifecycle::DestroyGameObject(GameObject& object) {
    // Also stops re-entry: a callback that destroys this object or one of its descendants again
    // finds it in the Destroying state and returns here.
    if (object.State() != Object::LifeState::Alive) return;
    auto hold = Hold(object);
    MarkSubtree(object, Object::LifeState::Destroying);
    // Runs OnDisable throughout the subtree before the first OnDestroy, so no script is destroyed
    // while a relative is still enabled.
    if (object.activeInHierarchy_) Deactivate(object);

    // Then OnDestroy, top down, on every script that was awake.
    std::function<void(GameObject&)> destroyed = [&](GameObject& at) {
        Components components = at.components_;
        for (const auto& component : components) {
            if (MonoBehaviour* script = AsScript(*component)) {
                // Deactivate does not visit objects that were already inactive, so routines are
                // stopped here as well.
                if (auto* runtime = Runtime::Current()) runtime->Scheduler().StopAll(*script);
                if (script->awoken_) Call(*script, ScriptCallback::OnDestroy);
            } else {
                component->OnEngineDestroy();
            }
        }
        Objects children = at.transform_->children_;
        for (const auto& child : children) destroyed(*child);
    };
    destroyed(object);
    MarkSubtree(object, Object::LifeState::Dead);
    // Only the top object is unlinked. Its descendants stay attached to it, and the dead tree is
    // released as a whole.
    Detach(object);
    // Callers further up the stack may still use the object, so the runtime holds its memory until
    // the frame ends. Without a runtime the hold ends at return.
    if (auto* runtime = Runtime::Current()) runtime->KeepUntilFrameEnd(std::move(hold));
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.State() != Object::LifeState::Alive) return;
    // Every object needs its transform in slot 0, so this request is refused with the component
    // unchanged.
    if (dynamic_cast<Transform*>(&component)) {
        Debug::LogError("Can't destroy Transform component of '" + component.name() +
                            "'. If you want to destroy the game object, please call 'Destroy' on the game object "
                            "instead. Destroying the transform component is not allowed.",
                        Ref<Object>(&component));
        return;
    }
    auto hold = component.shared_from_this();
    ObjectLife::SetState(component, Object::LifeState::Destroying);
    DeactivateComponent(component);
    if (MonoBehaviour* script = AsScript(component)) {
        if (script->awoken_) Call(*script, ScriptCallback::OnDestroy);
    } else {
        component.OnEngineDestroy();
    }
    ObjectLife::SetState(component, Object::LifeState::Dead);
    GameObject* object = component.owner_;
    // A callback may have destroyed the whole object in the meantime; its component list is then
    // left intact.
    if (object && object->State() != Object::LifeState::Dead) {
        RemoveFrom(object->components_, component);
        ++componentListChanges;
    }
    if (auto* runtime = Runtime::Current()) runtime->KeepUntilFrameEnd(std::move(hold));
}

void Lifecycle::DestroyRoots(SceneData& scene) {
    // Each destruction erases its object from scene.roots, which would invalidate iteration over
    // the original. Roots that a callback has already destroyed are skipped by the state check.
    Objects roots = scene.roots;
    for (const auto& root : roots) DestroyGameObject(*root);
}

void Lifecycle::SendApplicationQuit(SceneData& scene) {
    // The enabled flag is not consulted, so disabled scripts on active objects are called too.
    ForEachObject(scene, [](GameObject& object) {
        if (!object.activeInHierarchy_) return;
        Components components = object.components_;
        for (const auto& component : components)
            if (MonoBehaviour* script = AsScript(*component); script && script->IsAlive())
                Call(*script, ScriptCallback::OnApplicationQuit);
    });
}

// ---- messages -------------------------------------------------------------

namespace {

// The registered instance method of that name that takes no parameter or the message's value.
const MethodInfo* MessageReceiver(const TypeInfo& type, const std::string& name) {
    // The first match wins. Static methods and overloads with two or more parameters are passed
    // over, and the parameter's type is not compared with the value.
    for (const MethodInfo* method : type.GetMethods(name))
        if (!method->IsStatic() && method->ParameterTypes().size() <= 1) return method;
    return nullptr;
}

} // namespace

bool Lifecycle::Send(const GameObject& object, const std::string& methodName, const Box& value) {
    if (!object.activeInHierarchy_ || !object.IsAlive()) return false;
    bool received = false;
    Components components = object.components_;
    for (const auto& component : components) {
        if (!component->IsAlive()) continue;
        // Components whose class has no registered type cannot receive messages and are passed
        // over.
        const TypeInfo* type = ComponentTypes::Of(*component);
        const MethodInfo* method = type ? MessageReceiver(*type, methodName) : nullptr;
        if (!method) continue;
        // Set before the call, so a receiver that throws still counts as having answered.
        received = true;
        try {
            const Box self(Ref<Object>(component.get()));
            // A method without parameters is called without the value, which is then ignored.
            const Box result = method->ParameterTypes().empty() ? method->Invoke(self) : method->Invoke(self, {&value, 1});
            // A script method that returns an enumerator is run as a coroutine. For other
            // components the result is dropped.
            if (result.Is<IEnumerator>())
                if (MonoBehaviour* script = AsScript(*component))
                    script->StartCoroutine(result.As<std::shared_ptr<IEnumerator>>());
        } catch (...) {
            Debug::LogCurrentException(Ref<Object>(component.get()));
        }
    }
    return received;
}

// ---- instantiation --------------------------------------------------------

namespace {

// Links each copied component to its source for the field pass. The pointers own nothing; the
// source and the new tree keep the components alive.
struct CopyPair {
    const Component* original;
    Component* copy;
};

} // namespace

// Copies in two passes: first the objects and components, then their fields. A root script may
// refer to a component on a child that is not yet copied when the root is; by the second pass the
// remap table knows every copy.
Ref<Object> Lifecycle::Instantiate(const Ref<Object>& original, const Object::Placement& placement) {
    if (!original) throw ArgumentError("The Object you want to instantiate is null.");
    Object* source = original.Get();
    GameObject* sourceObject = dynamic_cast<GameObject*>(source);
    // Given a component, its whole object is copied, and the return at the end maps the component
    // to its counterpart.
    if (!sourceObject)
        if (auto* component = dynamic_cast<Component*>(source)) sourceObject = component->owner_;
    if (!sourceObject) throw NotSupportedError("Only game objects and components can be instantiated.");
    const Transform* parent = placement.hasParent ? placement.parent : nullptr;
    if (parent && !parent->IsAlive())
        throw MissingReferenceError("The parent you want to instantiate under has been destroyed.");

    RemapTable remap;
    std::vector<CopyPair> pairs;
    std::function<std::shared_ptr<GameObject>(const GameObject&)> copyTree = [&](const GameObject& from) {
        auto to = NewObject(from.name(), from.transform_->info());
        to->set_hideFlags(from.hideFlags());
        to->activeSelf_ = from.activeSelf_;
        to->layer_ = from.layer_;
        to->tag_ = from.tag_;
        remap.Add(from, *to);
        remap.Add(*from.transform_, *to->transform_);
        pairs.push_back({from.transform_, to->transform_});
        // Slot 0 was already filled by NewObject with a transform of the same class.
        for (size_t i = 1; i < from.components_.size(); ++i) {
            const Component& component = *from.components_[i];
            if (!component.IsAlive()) continue;
            if (!component.info_ || !component.info_->create) {
                Debug::LogError("Can't copy component '" + component.TypeName() + "': its class has no factory.",
                                Ref<Object>(const_cast<Component*>(&component)));
                continue;
            }
            auto copy = component.info_->create();
            copy->owner_ = to.get();
            copy->info_ = component.info_;
            remap.Add(component, *copy);
            pairs.push_back({&component, copy.get()});
            to->components_.push_back(std::move(copy));
            ++componentListChanges;
        }
        for (const auto& child : from.transform_->children_) {
            if (!child->IsAlive()) continue;
            // The recursion returns a finished subtree, which is linked last so that the child
            // order is preserved.
            auto childCopy = copyTree(*child);
            childCopy->transform_->parent_ = to->transform_;
            to->transform_->children_.push_back(std::move(childCopy));
        }
        return to;
    };
    auto root = copyTree(*sourceObject);
    // Only the top copy is renamed: Tree becomes Tree(Clone), while its children keep their names.
    root->set_name(sourceObject->name() + "(Clone)");
    // The copies are still detached, so no script callback from activation runs before its fields
    // are filled. A failure is logged and the remaining pairs are still copied.
    for (const auto& pair : pairs) {
        try {
            pair.copy->CopyFieldsFrom(*pair.original, remap);
            // Registered classes have their stored fields copied from the registration.
            if (const TypeInfo* type = ComponentTypes::Of(*pair.copy))
                ComponentTypes::CopyStoredFields(*type, *pair.original, *pair.copy, remap);
        } catch (...) {
            Debug::LogCurrentException(Ref<Object>(pair.copy));
        }
    }

    Transform& transform = *root->transform_;
    const Transform& sourceTransform = *sourceObject->transform_;
    // An explicit pose, the absence of a parent, or worldPositionStays fixes the pose in world
    // space. Otherwise the local values left by the field copy apply relative to the new parent.
    const bool worldPose = placement.hasPose || !parent || placement.worldPositionStays;
    const Vector3 position = placement.hasPose ? placement.position : sourceTransform.position();
    const Quaternion rotation = placement.hasPose ? placement.rotation : sourceTransform.rotation();
    if (parent) {
        auto* parentTransform = const_cast<Transform*>(parent);
        parentTransform->children_.push_back(root);
        transform.parent_ = parentTransform;
        SetScene(*root, parentTransform->owner_->scene_);
    } else {
        SceneData& scene = Runtime::Require().ActiveScene();
        scene.roots.push_back(root);
        SetScene(*root, &scene);
    }
    transform.Invalidate();
    if (worldPose) {
        transform.set_position(position);
        transform.set_rotation(rotation);
    }
    // Comes last, so Awake and OnEnable find the copy with its fields, parent, scene and pose in
    // place.
    RefreshActive(*root);
    if (dynamic_cast<GameObject*>(source)) return Ref<Object>(root.get());
    return remap.Map(original);
}

} // namespace engine
