/*
 * Implements the scene object's public calls: creation, state, components, lookup by path and
 * messages. Public members first reject a dead object, then either read a field or pass the work
 * to Lifecycle, which carries out activation, attachment and message delivery. Both ways of adding
 * a component meet in Attach. The three message calls differ in which objects they visit, and
 * share one report for a message that nobody received.
 */
#include "engine/scene/GameObject.h"

#include "engine/console/Debug.h"
#include "engine/lang/Type.h"
#include "engine/reflection/Registration.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {

// Splits "a/b/c" into its names; empty names (a leading slash) are dropped.
std::vector<std::string_view> PathNames(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    // An empty last name is still visited, since start may equal the size. For "/a//b" the slashes
    // at 0 and 3 give empty names that are skipped, leaving "a" and "b". The views point into path
    // and live no longer than its text.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

void SendOrReport(bool received, const std::string& methodName, SendMessageOptions options, const GameObject& object) {
    // A missing receiver is logged, not thrown, and only when the caller required one.
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + methodName + " has no receiver!",
                        Ref<Object>(const_cast<GameObject*>(&object)));
}

bool Broadcast(const GameObject& object, const std::string& methodName, const Box& value) {
    // An inactive object ends its whole branch, as nothing below it can be active in the
    // hierarchy.
    if (!object.ActiveInHierarchyUnchecked()) return false;
    bool received = Lifecycle::Send(object, methodName, value);
    auto children = object.TransformUnchecked().ChildObjects();
    // The call stands left of the ||, so every child is still visited after an earlier one has
    // received the message.
    for (const auto& child : children) received = Broadcast(*child, methodName, value) || received;
    return received;
}

} // namespace

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

Ref<GameObject> GameObject::Create(std::string name) {
    auto object = Lifecycle::NewObject(std::move(name), ComponentInfo::Of<Transform>());
    // Require throws when there is no current runtime, so an object cannot be created outside a
    // play session.
    Lifecycle::AddRoot(Runtime::Require().ActiveScene(), object);
    return Ref<GameObject>(object);
}

Ref<Transform> GameObject::transform() const {
    ThrowIfDead();
    return Ref<Transform>(transform_);
}

bool GameObject::activeSelf() const {
    ThrowIfDead();
    return activeSelf_;
}

bool GameObject::activeInHierarchy() const {
    ThrowIfDead();
    return activeInHierarchy_;
}

void GameObject::SetActive(bool value) {
    ThrowIfDead();
    Lifecycle::SetActive(*this, value);
}

int32_t GameObject::layer() const {
    ThrowIfDead();
    return layer_;
}

void GameObject::set_layer(int32_t value) {
    ThrowIfDead();
    // The upper bound matches the runtime's collision table, which has 32 rows of 32 bits, one per
    // layer.
    if (value < 0 || value > 31)
        throw ArgumentError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    if (layer_ == value) return;
    // Stored before the notification, so components reacting to it already read the new layer.
    // Setting the same layer again notifies nobody.
    layer_ = value;
    Lifecycle::NotifyLayerChanged(*this);
}

const std::string& GameObject::tag() const {
    ThrowIfDead();
    return tag_;
}

void GameObject::set_tag(std::string value) {
    ThrowIfDead();
    tag_ = std::move(value);
}

bool GameObject::CompareTag(std::string_view tag) const {
    ThrowIfDead();
    return tag_ == tag;
}

Scene GameObject::scene() const {
    ThrowIfDead();
    // Handle 0 stands for no scene; the runtime numbers its scenes from 1.
    return Scene(scene_ ? scene_->handle : 0);
}

std::vector<Ref<Component>> GameObject::GetComponents() const {
    ThrowIfDead();
    std::vector<Ref<Component>> found;
    for (const auto& component : components_)
        if (component->IsAlive()) found.emplace_back(component.get());
    return found;
}

Ref<Component> GameObject::AddComponent(const Type& componentType) {
    ThrowIfDead();
    // Finds a class only if it was registered or has already gone through ComponentInfo::Of.
    const ComponentInfo* info = ComponentInfo::Find(componentType.Index());
    if (!info) {
        Debug::LogError("AddComponent asking for invalid type", Ref<Object>(this));
        return {};
    }
    // Of leaves create null for abstract classes and for those without a default constructor.
    if (!info->create) {
        const std::string name = componentType.Name();
        Debug::LogError("Cannot add component of type '" + name + "' because it is abstract. Add component of type "
                        "that is derived from '" + name + "' instead.", Ref<Object>(this));
        return {};
    }
    return Attach(info->create(), *info);
}

Ref<Component> GameObject::Attach(std::shared_ptr<Component> component, const ComponentInfo& info) {
    return Lifecycle::Attach(*this, std::move(component), info);
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    auto* runtime = Runtime::Current();
    // Gives null without a runtime, where Create would throw.
    if (!runtime) return {};
    // PathNames drops the leading slash, so it is remembered here. A name of "" or "/" yields no
    // names and finds nothing.
    const bool anchored = !name.empty() && name.front() == '/';
    const auto names = PathNames(name);
    if (names.empty()) return {};
    Ref<GameObject> found;
    for (SceneData* scene : runtime->LoadedScenes()) {
        Lifecycle::ForEachObject(*scene, [&](GameObject& object) {
            // The visitor returns nothing and so cannot end the walk; once there is a match, the
            // remaining objects fall through here and the first match stands.
            if (!found.IsEmpty() || !object.activeInHierarchy_ || !object.IsAlive()) return;
            // Match the path from its last name upwards.
            const Transform* at = object.transform_;
            // Counts down from the last name without going below zero. For "a/b" and an object at
            // root/a/b, i = 1 compares "b", i = 0 compares "a", and at is left on root. That
            // matches "a/b" but not "/a/b", which needs at to be null, meaning the top was
            // reached.
            for (size_t i = names.size(); i-- > 0;) {
                if (!at || at->OwnerUnchecked()->Object::name() != names[i]) return;
                at = at->ParentUnchecked();
            }
            if (anchored && at) return;
            found = Ref<GameObject>(&object);
        });
        if (!found.IsEmpty()) break;
    }
    return found;
}

void GameObject::SendMessage(const std::string& methodName, const Box& value, SendMessageOptions options) const {
    ThrowIfDead();
    SendOrReport(Lifecycle::Send(*this, methodName, value), methodName, options, *this);
}

void GameObject::SendMessage(const std::string& methodName, SendMessageOptions options) const {
    SendMessage(methodName, Box(), options);
}

void GameObject::SendMessageUpwards(const std::string& methodName, const Box& value,
                                    SendMessageOptions options) const {
    ThrowIfDead();
    bool received = false;
    // Keeps this object's memory while receivers run, since one may destroy it and the report
    // afterwards still uses it.
    auto hold = const_cast<GameObject*>(this)->shared_from_this();
    // The parent is read after each send, so a receiver that moves the object changes which
    // ancestors come next.
    for (const Transform* at = transform_; at; at = at->ParentUnchecked())
        received = Lifecycle::Send(*at->OwnerUnchecked(), methodName, value) || received;
    SendOrReport(received, methodName, options, *this);
}

void GameObject::SendMessageUpwards(const std::string& methodName, SendMessageOptions options) const {
    SendMessageUpwards(methodName, Box(), options);
}

void GameObject::BroadcastMessage(const std::string& methodName, const Box& value, SendMessageOptions options) const {
    ThrowIfDead();
    // Held for the same reason as in SendMessageUpwards: the object is used again after its
    // receivers have run.
    auto hold = const_cast<GameObject*>(this)->shared_from_this();
    SendOrReport(Broadcast(*this, methodName, value), methodName, options, *this);
}

void GameObject::BroadcastMessage(const std::string& methodName, SendMessageOptions options) const {
    BroadcastMessage(methodName, Box(), options);
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::GameObject>("engine.GameObject").Base<engine::Object>();
}
