/*
 * Switches the collision of collider pairs off and on in the physics engine and records why each
 * pair is off. There are two independent reasons, both stored on one shared restorer component: a
 * timed pause with its expiry, and a hold with its list of owners. The forms for bodies, objects
 * and components reduce their arguments to colliders and then treat each pair on its own. Ending
 * one reason switches collision back on only if the other is absent; pauses that run out are ended
 * by the restorer's Update.
 */
#include "core/physics/CollisionIgnore.h"

#include <algorithm>

#include "core/objects/ObjectRoots.h"

#include "core/physics/PhysicsUtil.h"
#include "engine/physics/Physics.h"
#include "engine/lang/StaticState.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;

namespace {

Ref<CollisionIgnoreRestorer> cachedRestorer;
// Lets the cached reference be cleared along with other static state; the second callback confirms
// that it is empty.
[[maybe_unused]] const bool restorerReset = engine::StaticState::Register(
    "CollisionIgnore.restorer", [] { cachedRestorer = {}; }, [] { return cachedRestorer.IsEmpty(); });

void RequireObject(const Ref<GameObject>& object) {
    if (!object) throw engine::NullReferenceError();
}

// The GameObject forms: both bodies, neither (their own colliders), or one body and the other's collider.
template <class BothBodies, class NoBodies, class BodyAndCollider>
auto ByBodies(const Ref<GameObject>& a, const Ref<GameObject>& b, BothBodies both, NoBodies none,
              BodyAndCollider mixed) {
    auto bodyA = a->GetComponent<Rigidbody>();
    auto bodyB = b->GetComponent<Rigidbody>();
    if (bodyA && bodyB) return both(bodyA, bodyB);
    // Either collider may be null here. The callables passed in accept that: ignoring and
    // restoring then do nothing, and IsIgnored answers true.
    if (!bodyA && !bodyB) return none(a->GetComponent<Collider>(), b->GetComponent<Collider>());
    if (bodyA) return mixed(bodyA, b->GetComponent<Collider>());
    // The arguments are swapped so that the body comes first; the pair key is unordered, so the
    // records are the same.
    return mixed(bodyB, a->GetComponent<Collider>());
}

// The colliders a side stands for; none for a missing side.
std::vector<Ref<Collider>> CollidersOf(const Ref<GameObject>& object) {
    if (!object) return {};
    // A body on the object wins over its collider, because it brings in the whole set that
    // PhysicsUtil::GetColliders returns.
    if (auto body = object->GetComponent<Rigidbody>()) return PhysicsUtil::GetColliders(body);
    if (auto collider = object->GetComponent<Collider>()) return {collider};
    return {};
}
std::vector<Ref<Collider>> CollidersOf(const Ref<engine::Component>& component) {
    if (!component) return {};
    // A collider stands for itself alone, even when its object also has a body, so this test must
    // come before the fallback to the object.
    if (auto collider = component.As<Collider>(); !collider.IsEmpty()) return {collider};
    if (auto body = component.As<Rigidbody>(); !body.IsEmpty()) return PhysicsUtil::GetColliders(body);
    return CollidersOf(component->gameObject());
}

// Records the full cross product: 2 colliders against 3 make 6 pairs. An empty side makes none.
void IgnorePairs(const std::vector<Ref<Collider>>& a, const std::vector<Ref<Collider>>& b, float seconds) {
    for (const auto& x : a)
        for (const auto& y : b) CollisionIgnore::IgnoreFor(x, y, seconds);
}

// Defers the lookup: the restorer is read when an enumerator is requested, so a sequence kept for
// later shows the pauses of that moment.
class IgnoredWithSequence final : public engine::IEnumerable<Ref<Collider>> {
public:
    explicit IgnoredWithSequence(Ref<Collider> collider) : collider_(std::move(collider)) {}
    std::shared_ptr<engine::IEnumeratorOf<Ref<Collider>>> GetEnumerator() override {
        // The matches are copied out before the walk starts, so the caller can restore or ignore
        // pairs while iterating. Only timed pauses are listed, not holds.
        std::vector<Ref<Collider>> others;
        if (collider_) {
            auto restorer = CollisionIgnore::GetRestorer();
            for (const auto& entry : restorer->ignored) {
                if (entry.Key.collider1 == collider_)
                    others.push_back(entry.Key.collider2);
                else if (entry.Key.collider2 == collider_)
                    others.push_back(entry.Key.collider1);
            }
        }
        return engine::AsEnumerable(std::move(others))->GetEnumerator();
    }

private:
    Ref<Collider> collider_;
};

} // namespace

bool CollisionIgnore::IsUsable(const Ref<Collider>& collider) {
    return collider && collider->gameObject()->activeInHierarchy();
}

Ref<CollisionIgnoreRestorer> CollisionIgnore::GetRestorer() {
    // Once the restorer has been destroyed this test fails, and a new one with empty tables takes
    // its place.
    if (cachedRestorer) return cachedRestorer;
    auto object = GameObject::Create(kRestorerName);
    // Under the persistent root, so the pairs of objects that survive a scene change still expire.
    if (auto root = ObjectRoots::PersistentRoot())
        object->transform()->SetParent(root->transform(), true);
    else
        engine::Object::DontDestroyOnLoad(object);
    cachedRestorer = object->AddComponent<CollisionIgnoreRestorer>();
    return cachedRestorer;
}

void CollisionIgnore::IgnoreFor(const Ref<Collider>& a, const Ref<Collider>& b, float seconds) {
    if (!IsUsable(a) || !IsUsable(b)) return;
    engine::Physics::IgnoreCollision(a, b, true);
    // Set overwrites an earlier expiry, even a later one: 5 seconds asked at time 10 expire at 15,
    // but another call at 12 for 1 second moves that to 13.
    GetRestorer()->ignored.Set(IgnorePair(a, b), engine::Time::time() + seconds);
}

void CollisionIgnore::IgnoreAllFor(const Ref<Rigidbody>& a, const Ref<Rigidbody>& b, float seconds) {
    if (!a || !b) return;
    // Fetched once, as the inner loop walks it again for each collider of a.
    const auto collidersB = PhysicsUtil::GetColliders(b);
    for (const auto& colliderA : PhysicsUtil::GetColliders(a))
        for (const auto& colliderB : collidersB) IgnoreFor(colliderA, colliderB, seconds);
}

void CollisionIgnore::IgnoreAllFor(const Ref<Rigidbody>& body, const Ref<Collider>& collider, float seconds) {
    if (!body || !collider) return;
    for (const auto& own : PhysicsUtil::GetColliders(body)) IgnoreFor(own, collider, seconds);
}

void CollisionIgnore::IgnoreAllFor(const Ref<Collider>& collider, const Ref<Rigidbody>& body, float seconds) {
    IgnoreAllFor(body, collider, seconds);
}

void CollisionIgnore::IgnoreObjectsFor(const Ref<GameObject>& a, const Ref<GameObject>& b, float seconds) {
    // A missing object is skipped quietly here, whereas the object forms of RestoreAll and
    // IsIgnored throw.
    if (!a || !b) return;
    ByBodies(
        a, b, [&](const Ref<Rigidbody>& x, const Ref<Rigidbody>& y) { IgnoreAllFor(x, y, seconds); },
        [&](const Ref<Collider>& x, const Ref<Collider>& y) { IgnoreFor(x, y, seconds); },
        [&](const Ref<Rigidbody>& x, const Ref<Collider>& y) { IgnoreAllFor(x, y, seconds); });
}

void CollisionIgnore::IgnoreObjectsFor(const Ref<engine::Component>& a, const Ref<engine::Component>& b, float seconds) {
    IgnorePairs(CollidersOf(a), CollidersOf(b), seconds);
}

void CollisionIgnore::IgnoreObjectsFor(const Ref<GameObject>& a, const Ref<engine::Component>& b, float seconds) {
    IgnorePairs(CollidersOf(a), CollidersOf(b), seconds);
}

void CollisionIgnore::IgnoreObjectsFor(const Ref<engine::Component>& a, const Ref<GameObject>& b, float seconds) {
    IgnorePairs(CollidersOf(a), CollidersOf(b), seconds);
}

void CollisionIgnore::IgnoreAllFor(const Ref<engine::Component>& a, const Ref<engine::Component>& b, float seconds) {
    IgnorePairs(CollidersOf(a), CollidersOf(b), seconds);
}

void CollisionIgnore::IgnoreAllFor(const Ref<engine::Component>& a, const Ref<Collider>& b, float seconds) {
    // The conversion selects the component overload of CollidersOf, which finds the collider again
    // and returns just that one.
    IgnorePairs(CollidersOf(a), CollidersOf(Ref<engine::Component>(b)), seconds);
}

void CollisionIgnore::Restore(const Ref<Collider>& a, const Ref<Collider>& b) {
    if (!a || !b) return;
    auto restorer = GetRestorer();
    const IgnorePair pair(a, b);
    // Ends the pause whatever time was left; a hold on the pair is a separate record and keeps
    // collision off.
    restorer->ignored.Remove(pair);
    if (!restorer->IsHeld(pair) && IsUsable(a) && IsUsable(b)) engine::Physics::IgnoreCollision(a, b, false);
}

// The owner is only an identity: its address is compared and not dereferenced, so Release must be
// given the same pointer.
void CollisionIgnore::Hold(const void* owner, const Ref<Collider>& a, const Ref<Collider>& b) {
    if (!owner || !IsUsable(a) || !IsUsable(b)) return;
    auto restorer = GetRestorer();
    const IgnorePair pair(a, b);
    if (!restorer->held.ContainsKey(pair)) restorer->held.Add(pair, {});
    // This refers to the list inside the table, so the addition below needs no write back.
    auto& owners = restorer->held.Get(pair);
    // Holds are not counted: an owner that holds the pair twice is listed once, and one Release
    // ends it.
    if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
    engine::Physics::IgnoreCollision(a, b, true);
}

void CollisionIgnore::Release(const void* owner, const Ref<Collider>& a, const Ref<Collider>& b) {
    if (!a || !b) return;
    auto restorer = GetRestorer();
    const IgnorePair pair(a, b);
    std::vector<const void*> owners;
    // For a pair nobody holds, nothing happens, so a stray Release does not cut a pause short.
    if (!restorer->held.TryGetValue(pair, owners)) return;
    std::erase(owners, owner);
    // With owners P and Q, releasing P stores the list with Q alone and collision stays off;
    // releasing Q then empties it and goes on below.
    if (!owners.empty()) {
        restorer->held.Set(pair, std::move(owners));
        return;
    }
    // The entry has to go, not just its owners, because IsHeld tests only whether the key exists.
    restorer->held.Remove(pair);
    if (!restorer->ignored.ContainsKey(pair) && IsUsable(a) && IsUsable(b))
        engine::Physics::IgnoreCollision(a, b, false);
}

void CollisionIgnore::RestoreAll(const Ref<Rigidbody>& a, const Ref<Rigidbody>& b) {
    if (!a || !b) return;
    const auto collidersB = PhysicsUtil::GetColliders(b);
    for (const auto& colliderA : PhysicsUtil::GetColliders(a))
        for (const auto& colliderB : collidersB) Restore(colliderA, colliderB);
}

void CollisionIgnore::RestoreAll(const Ref<Rigidbody>& body, const Ref<Collider>& collider) {
    if (!body || !collider) return;
    for (const auto& own : PhysicsUtil::GetColliders(body)) Restore(own, collider);
}

void CollisionIgnore::RestoreAll(const Ref<Collider>& collider, const Ref<Rigidbody>& body) { RestoreAll(body, collider); }

void CollisionIgnore::RestoreAll(const Ref<GameObject>& a, const Ref<GameObject>& b) {
    RequireObject(a);
    RequireObject(b);
    ByBodies(
        a, b, [](const Ref<Rigidbody>& x, const Ref<Rigidbody>& y) { RestoreAll(x, y); },
        [](const Ref<Collider>& x, const Ref<Collider>& y) { Restore(x, y); },
        [](const Ref<Rigidbody>& x, const Ref<Collider>& y) { RestoreAll(x, y); });
}

// Answers from the recorded pauses and holds, not from the physics engine, so collisions switched
// off by other means are not seen. Even this query creates the restorer if there is none.
bool CollisionIgnore::IsIgnored(const Ref<Collider>& a, const Ref<Collider>& b) {
    if (!a || !b) return true;
    auto restorer = GetRestorer();
    const IgnorePair pair(a, b);
    return restorer->ignored.ContainsKey(pair) || restorer->IsHeld(pair);
}

bool CollisionIgnore::IsIgnored(const Ref<Rigidbody>& a, const Ref<Rigidbody>& b) {
    if (!a || !b) return true;
    const auto collidersB = PhysicsUtil::GetColliders(b);
    for (const auto& colliderA : PhysicsUtil::GetColliders(a))
        for (const auto& colliderB : collidersB)
            if (!IsIgnored(colliderA, colliderB)) return false;
    return true;
}

bool CollisionIgnore::IsIgnored(const Ref<Rigidbody>& body, const Ref<Collider>& collider) {
    if (!body || !collider) return true;
    for (const auto& own : PhysicsUtil::GetColliders(body))
        if (!IsIgnored(own, collider)) return false;
    return true;
}

bool CollisionIgnore::IsIgnored(const Ref<Collider>& collider, const Ref<Rigidbody>& body) {
    return IsIgnored(body, collider);
}

bool CollisionIgnore::IsIgnored(const Ref<GameObject>& a, const Ref<GameObject>& b) {
    RequireObject(a);
    RequireObject(b);
    return ByBodies(
        a, b, [](const Ref<Rigidbody>& x, const Ref<Rigidbody>& y) { return IsIgnored(x, y); },
        [](const Ref<Collider>& x, const Ref<Collider>& y) { return IsIgnored(x, y); },
        [](const Ref<Rigidbody>& x, const Ref<Collider>& y) { return IsIgnored(x, y); });
}

bool CollisionIgnore::IsIgnored(const Ref<GameObject>& object, const Ref<Collider>& collider) {
    if (!object || !collider) return true;
    // Uses the body's colliders or else the object's own; with neither, the loop does not run and
    // the answer is true.
    for (const auto& own : CollidersOf(object))
        if (!IsIgnored(own, collider)) return false;
    return true;
}

// Reads nothing yet; a null collider gives an empty sequence when walked.
std::shared_ptr<engine::IEnumerable<Ref<Collider>>> CollisionIgnore::GetIgnoredWith(const Ref<Collider>& collider) {
    return std::make_shared<IgnoredWithSequence>(collider);
}

} // namespace skarvel
