/*
 * Searches, measures and changes hierarchies of scene objects, keeping no changeable state between
 * calls. The four search entry points turn a name or a pattern into a predicate and hand it to one
 * depth-first walk; a null result list makes that walk stop at the first match, while a list makes
 * it go on and collect. Stripping runs its own recursive walk, asking a filter about the live
 * components other than the transform, with IsStrippable as the default filter. GetChildArray
 * supplies a fixed list of children to the methods that activate or destroy them.
 */
#include "core/objects/GameObjectUtil.h"

#include <typeindex>
#include <utility>

#include "core/objects/ComponentMarkerAttribute.h"
#include "core/objects/ObjectNames.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace skarvel {

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Transform;

// The default strip leaves a visual copy: every renderer (by base class) and the
// components a renderer or a canvas needs to show anything (by exact class). Scripts,
// bodies, colliders and joints go, so the copy neither acts nor collides.
const std::vector<std::type_index>& KeptTypes() {
    static const std::vector<std::type_index> kept{
        typeid(engine::MeshFilter), typeid(engine::RectTransform), typeid(engine::Canvas),
        typeid(engine::CanvasGroup)};
    return kept;
}

// Depth first, a child before its own descendants; appends matches when a list is given.
template <class Matches>
Ref<Transform> Search(const Transform& at, const Matches& matches, bool includeInactive,
                      std::vector<Ref<Transform>>* results) {
    const auto children = at.ChildObjects();
    for (const auto& child : children) {
        if (!child->IsAlive()) continue;
        // An inactive child is skipped with its whole branch, since nothing below it can be active
        // in the hierarchy either.
        if (!includeInactive && !child->ActiveInHierarchyUnchecked()) continue;
        Transform& transform = child->TransformUnchecked();
        if (matches(child->name())) {
            // Without a list the first match ends the search; with one, the walk goes on below the
            // match, so a match nested in another match is collected as well.
            if (!results) return Ref<Transform>(&transform);
            results->emplace_back(&transform);
        }
        // With children A and X, where A also has a child X, the X under A is found first, because
        // A's branch is finished before its sibling is tested. When collecting, this call returns
        // an empty Ref, so the loop runs to the end.
        if (auto found = Search(transform, matches, includeInactive, results); !found.IsEmpty()) return found;
    }
    return {};
}

template <class Matches>
Ref<Transform> StartSearch(const Ref<Transform>& start, const Matches& matches, bool includeInactive,
                           std::vector<Ref<Transform>>* results) {
    if (!includeInactive && !start->gameObject()->activeInHierarchy()) return {};
    return Search(*start.Get(), matches, includeInactive, results);
}

// The predicate holds its own copy of the name; an absent name matches nothing, not even an object
// whose name is empty.
auto NameIs(const std::optional<std::string>& name) {
    return [name](const std::string& candidate) { return name && candidate == *name; };
}
auto PatternFinds(const engine::Regex* pattern) {
    return [pattern](const std::string& candidate) { return pattern && pattern->IsMatch(candidate); };
}

// Goes over the components twice so that accepted joints are gone before the other parts beside
// them are destroyed. The second pass skips those joints through the IsAlive test. A joint the
// filter rejects is offered to it again in the second pass, so the filter should answer the same
// both times.
void Strip(GameObject& object, const GameObjectUtil::StripFilter& filter) {
    const auto components = object.ComponentsUnchecked();
    auto accepts = [&](const std::shared_ptr<Component>& component) {
        // The object's transform always stays, whatever the filter says.
        if (component.get() == &object.TransformUnchecked() || !component->IsAlive()) return false;
        return !filter || filter(Ref<Component>(component.get()));
    };
    for (const auto& component : components)
        if (dynamic_cast<engine::Joint*>(component.get()) && accepts(component))
            engine::Object::DestroyImmediate(Ref<Component>(component.get()));
    for (const auto& component : components)
        if (accepts(component)) engine::Object::Destroy(Ref<Component>(component.get()));
    const auto children = object.TransformUnchecked().ChildObjects();
    for (const auto& child : children) Strip(*child, filter);
}

} // namespace

void GameObjectUtil::DestroyWithMessage(const Ref<GameObject>& object) { DestroyWithMessage(object, 0.0f); }

void GameObjectUtil::DestroyWithMessage(const Ref<GameObject>& object, float delay) {
    // Sent before the destroy is requested, so receivers still find the object whole. A delay
    // postpones only the destruction: with 3 the message goes out now and the object goes three
    // seconds later.
    object->BroadcastMessage(ObjectNames::kDestroyMessage, engine::SendMessageOptions::DontRequireReceiver);
    engine::Object::Destroy(object, delay);
}

int32_t GameObjectUtil::GetCollisionMask(int32_t layer) {
    // Built unsigned so that bit 31 can be set by a shift. A layer that ignores only layers 2 and
    // 5 gives 0xFFFFFFDB, returned as -37; one that collides with everything gives -1.
    uint32_t mask = 0;
    for (int32_t other = 0; other < 32; ++other)
        if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1u << other;
    return static_cast<int32_t>(mask);
}

int32_t GameObjectUtil::GetCollisionMask(const Ref<GameObject>& object) { return GetCollisionMask(object->layer()); }

// An object that is not on fromLayer keeps its layer, but its children are still visited. With
// layer 10 and fromLayer 8, a parent on 0 stays there while its child on 8 moves to 10.
void GameObjectUtil::SetLayerRecursively(const Ref<GameObject>& object, int32_t layer, int32_t fromLayer) {
    if (fromLayer < 0 || object->layer() == fromLayer) object->set_layer(layer);
    auto transform = object->transform();
    for (int32_t i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(transform->GetChild(i)->gameObject(), layer, fromLayer);
}

void GameObjectUtil::SetChildrenActive(const Ref<GameObject>& object, bool active) {
    // The children are listed before the first SetActive, so a script that adds or moves children
    // in response does not shift the loop.
    for (const auto& child : GetChildArray(object->transform())) child->gameObject()->SetActive(active);
}

void GameObjectUtil::StripComponents(const Ref<GameObject>& object) {
    static const StripFilter defaultFilter = &GameObjectUtil::IsStrippable;
    StripComponents(object, defaultFilter);
}

void GameObjectUtil::StripComponents(const Ref<GameObject>& object, const StripFilter& filter) {
    auto hold = object.Lock();
    (void)object->transform();  // absent or destroyed: the engine's error
    Strip(*object.Get(), filter);
}

// True means the component may go. Transform is compared by exact class, so RectTransform is not
// caught there but by the kept list; renderers are tested by cast, so their subclasses stay too.
bool GameObjectUtil::IsStrippable(const Ref<Component>& component) {
    Component& target = *component;
    if (typeid(target) == typeid(Transform)) return false;
    if (dynamic_cast<const engine::Renderer*>(&target)) return false;
    for (const auto& kept : KeptTypes())
        if (std::type_index(typeid(target)) == kept) return false;
    const engine::TypeInfo* type = engine::TypeInfo::Find(engine::Type(typeid(target)));
    // A class the type registry does not know is strippable; a known one is kept when it or a base
    // class carries the marker.
    return !type || !type->GetAttributeInherited(ComponentMarkerAttribute::kName);
}

void GameObjectUtil::SendMessageTo(const Ref<GameObject>& object, const std::string& methodName, bool requireReceiver) {
    SendMessageTo(object, methodName, engine::Box(), requireReceiver);
}

void GameObjectUtil::SendMessageTo(const Ref<GameObject>& object, const std::string& methodName,
                                   const engine::Box& argument, bool requireReceiver) {
    object->SendMessage(methodName, argument,
                        requireReceiver ? engine::SendMessageOptions::RequireReceiver
                                        : engine::SendMessageOptions::DontRequireReceiver);
}

void GameObjectUtil::SendMessageTo(const Ref<Component>& component, const std::string& methodName,
                                   bool requireReceiver) {
    SendMessageTo(component->gameObject(), methodName, engine::Box(), requireReceiver);
}

void GameObjectUtil::SendMessageTo(const Ref<Component>& component, const std::string& methodName,
                                   const engine::Box& argument, bool requireReceiver) {
    SendMessageTo(component->gameObject(), methodName, argument, requireReceiver);
}

Ref<Transform> GameObjectUtil::GetFirstChild(const Ref<Transform>& transform) {
    return transform->childCount() > 0 ? transform->GetChild(0) : Ref<Transform>();
}

void GameObjectUtil::DestroyChildren(const Ref<engine::GameObject>& object) {
    if (!object) return;
    for (const Ref<Transform>& child : GetChildArray(object->transform())) engine::Object::Destroy(child->gameObject());
}

std::vector<Ref<Transform>> GameObjectUtil::GetChildArray(const Ref<Transform>& transform) {
    std::vector<Ref<Transform>> children;
    const int32_t count = transform->childCount();
    children.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) children.push_back(transform->GetChild(i));
    return children;
}

Ref<Transform> GameObjectUtil::FindChild(const Ref<Transform>& transform, const std::optional<std::string>& name,
                                         bool includeInactive) {
    return StartSearch(transform, NameIs(name), includeInactive, nullptr);
}

Ref<Transform> GameObjectUtil::FindChild(const Ref<Transform>& transform, const engine::Regex* pattern,
                                         bool includeInactive) {
    return StartSearch(transform, PatternFinds(pattern), includeInactive, nullptr);
}

std::vector<Ref<Transform>> GameObjectUtil::FindChildren(const Ref<Transform>& transform,
                                                         const std::optional<std::string>& name,
                                                         bool includeInactive) {
    std::vector<Ref<Transform>> results;
    StartSearch(transform, NameIs(name), includeInactive, &results);
    return results;
}

std::vector<Ref<Transform>> GameObjectUtil::FindChildren(const Ref<Transform>& transform,
                                                         const engine::Regex* pattern, bool includeInactive) {
    std::vector<Ref<Transform>> results;
    StartSearch(transform, PatternFinds(pattern), includeInactive, &results);
    return results;
}

std::string GameObjectUtil::GetPath(const Ref<Transform>& transform) {
    std::string path = transform->name();
    // Built from the end: for Handle under Door under Level, path goes from Handle to Door/Handle
    // to Level/Door/Handle. A root object's path is just its name.
    for (auto at = transform->parent(); at; at = at->parent()) path = at->name() + ObjectNames::kPathSeparator + path;
    return path;
}

std::vector<Ref<Transform>> GameObjectUtil::GetAncestors(const Ref<Transform>& transform, bool includeSelf) {
    std::vector<Ref<Transform>> ancestors;
    // Each parent goes in front of those found so far, which gives root-first order: [Door], then
    // [Level, Door].
    for (auto at = transform->parent(); at; at = at->parent()) ancestors.insert(ancestors.begin(), at);
    if (includeSelf) ancestors.push_back(transform);
    return ancestors;
}

engine::Vector3 GameObjectUtil::TransformPointTo(const Ref<Transform>& target, const Ref<Transform>& source,
                                                 const engine::Vector3& point) {
    return target->InverseTransformPoint(source->TransformPoint(point));
}

engine::Vector3 GameObjectUtil::TransformDirectionTo(const Ref<Transform>& target, const Ref<Transform>& source,
                                                     const engine::Vector3& direction) {
    return target->InverseTransformDirection(source->TransformDirection(direction));
}

engine::Vector3 GameObjectUtil::TransformDirectionTo(const Ref<Transform>& target, const Ref<Transform>& source,
                                                     engine::Vector3& direction) {
    // as_const selects the const overload; with a plain direction the call would pick this
    // overload again and recurse without end.
    return TransformDirectionTo(target, source, std::as_const(direction));
}

engine::Vector3 GameObjectUtil::GetWorldScale(const Ref<Transform>& transform) {
    // Subtracting the origin leaves only the length of each axis. A local x scale of 3 under an
    // unrotated parent scaled by 2 gives 6; a mirrored axis also comes out positive, because
    // magnitude drops the sign.
    const engine::Vector3 origin = transform->position();
    return {(transform->TransformPoint(engine::Vector3::right()) - origin).magnitude(),
            (transform->TransformPoint(engine::Vector3::up()) - origin).magnitude(),
            (transform->TransformPoint(engine::Vector3::forward()) - origin).magnitude()};
}

bool GameObjectUtil::IsEffectivelyEnabled(const Ref<Component>& component) {
    if (!component || !component->gameObject()->activeInHierarchy()) return false;
    // Renderers and colliders are behaviours in this engine, so this test covers them too.
    if (auto behaviour = component.As<engine::Behaviour>(); !behaviour.IsEmpty()) return behaviour->enabled();
    // A component with no enabled flag, such as a transform, counts as enabled once its object is
    // active.
    return true;
}

int32_t GameObjectUtil::GetComponentIndex(const Ref<Component>& component) {
    const auto all = component->gameObject()->GetComponents();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == component) return static_cast<int32_t>(i);
    return -1;
}

} // namespace skarvel
