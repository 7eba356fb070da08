#include "engine/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyHandle.h"
#include "engine/physics/bullet/ColliderHandle.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ScriptMessages.h"
#include "engine/physics/bullet/World.h"
#include "engine/scene/ComponentListChanges.h"

namespace engine::bullet {

namespace {

// Solid contacts count from within the engine's default contact offset; triggers need overlap.
constexpr float kContactOffset = 0.01f;
// Gather asks for a manifold's handles this many manifolds before it reads them, and for the
// manifold itself twice as far ahead.
constexpr int kManifoldsAhead = 8;

// One side of a manifold: its collider, that collider's body, and what the touch test needs.
struct Side {
    ColliderHandle* collider;
    BodyHandle* body;
    int32_t id;
    bool trigger;
};

// A body with a shape of its own names its only solid without a look at the collider; the
// solids of a body are never triggers.
bool SideOf(const btCollisionObject* object, const btManifoldPoint& point, bool body0, Side& side) {
    if (static_cast<ObjectKind>(object->getUserIndex()) == ObjectKind::Body) {
        auto* body = static_cast<BodyHandle*>(object->getUserPointer());
        if (body->sole) {
            side = {body->sole, body, body->soleId, false};
            return true;
        }
    }
    ColliderHandle* collider = World::ColliderOf(object, body0 ? point.m_index0 : point.m_index1);
    if (!collider) return false;
    side = {collider, collider->body, collider->id, collider->trigger};
    return true;
}

// The listener test of a body reads its object, the object's component list and the last
// component, each found through the one before and rarely in cache. Gather asks for each in a
// pass of its own ahead of the test, so the reads of many bodies overlap instead of waiting
// one after the other.
enum class Ahead { Object, List, Last };
void ReadAhead(BodyHandle* body, Ahead what, uint32_t gather, uint64_t changes) {
    // A kept answer that still stands reads nothing of the object.
    if (!body || !body->object || body->listenedChanges == changes) return;
    // A body touches several others: its list and last entry are asked for once per gather.
    const uint32_t mark = 2 * gather + (what == Ahead::Last ? 1 : 0);
    if (what != Ahead::Object) {
        if (body->readAhead == mark) return;
        body->readAhead = mark;
    }
    const auto& components = body->object->ComponentsUnchecked();
    switch (what) {
        case Ahead::Object: __builtin_prefetch(body->object); break;
        case Ahead::List:
            if (!components.empty()) __builtin_prefetch(&components.back());
            break;
        case Ahead::Last:
            if (!components.empty()) __builtin_prefetch(components.back().get());
            break;
    }
}

Vector3 VelocityOf(const BodyHandle* body) { return body ? body->stepStartVelocity : Vector3::zero(); }

// The object whose scripts get collision messages: the body's, else the collider's own.
GameObject* CollisionReceiver(const ColliderHandle& collider) {
    if (collider.body) return collider.body->rigidbody->OwnerUnchecked();
    return collider.collider->OwnerUnchecked();
}

ScriptCallback TriggerCallback(uint8_t phase) {
    static constexpr ScriptCallback callbacks[] = {ScriptCallback::OnTriggerEnter, ScriptCallback::OnTriggerStay,
                                                   ScriptCallback::OnTriggerExit};
    return callbacks[phase];
}

ScriptCallback CollisionCallback(uint8_t phase) {
    static constexpr ScriptCallback callbacks[] = {ScriptCallback::OnCollisionEnter,
                                                   ScriptCallback::OnCollisionStay, ScriptCallback::OnCollisionExit};
    return callbacks[phase];
}

constexpr ScriptCallback kTriggerMessages =
    ScriptCallback::OnTriggerEnter | ScriptCallback::OnTriggerStay | ScriptCallback::OnTriggerExit;
constexpr ScriptCallback kCollisionMessages =
    ScriptCallback::OnCollisionEnter | ScriptCallback::OnCollisionStay | ScriptCallback::OnCollisionExit;

// The callbacks the scripts of an object override, kept in its handle. New components are
// appended (only the transform is replaced in place, and it listens to nothing) and ids are
// never reused, so a list of the same length ending in the same component holds the same
// components: the kept answer stands. (A component dead but still listed only makes the
// answer too eager, and dispatch checks again.)
template <class Handle>
ScriptCallback Listened(Handle& handle, const GameObject* object, uint32_t gather, uint64_t changes) {
    // No component comes or goes while a gather runs: one check per handle and gather.
    if (handle.listenedGather == gather) return handle.listened;
    // No component came or went anywhere since the answer was kept: it stands unread.
    if (handle.listenedChanges == changes) {
        handle.listenedGather = gather;
        return handle.listened;
    }
    if (!object) return ScriptCallback::None;
    const auto& components = object->ComponentsUnchecked();
    if (components.empty()) return ScriptCallback::None;
    const int32_t last = components.back()->GetInstanceID();
    if (components.size() != handle.listenedCount || last != handle.listenedLast) {
        handle.listenedCount = components.size();
        handle.listenedLast = last;
        handle.listened = ListenedCallbacks(*object);
    }
    handle.listenedGather = gather;
    handle.listenedChanges = changes;
    return handle.listened;
}

} // namespace

template <class Visit>
void ContactTracker::Messages(std::vector<Pair>& last, std::vector<Pair>& now, Visit&& visit) {
    size_t at = 0;
    for (Pair& pair : now) {
        while (at < last.size() && last[at].key < pair.key) visit(last[at++], Phase::Exit);
        const bool known = at < last.size() && last[at].key == pair.key;
        if (known) ++at;
        if (known && !pair.awake) continue;
        visit(pair, known ? Phase::Stay : Phase::Enter);
    }
    while (at < last.size()) visit(last[at++], Phase::Exit);
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    // Messages still left out of the lists are queued before the lists move on.
    CompleteQueued();
    ++gather_;
    listChanges_ = ComponentListChanges();
    triggerStart_ = triggerEvents_.size();
    collisionStart_ = collisionEvents_.size();
    unsorted_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        // The step has moved on from most manifolds: ask for the ones further on early, and
        // for the handles of those nearer, whose manifolds have arrived by then.
        if (i + 2 * kManifoldsAhead < manifolds) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + 2 * kManifoldsAhead);
            __builtin_prefetch(&ahead->m_companionIdA);  // beside the point count and the bodies
            __builtin_prefetch(&ahead->getContactPoint(0).m_distance1);
        }
        if (i + kManifoldsAhead < manifolds) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + kManifoldsAhead);
            __builtin_prefetch(ahead->getBody0()->getUserPointer());
            __builtin_prefetch(ahead->getBody1()->getUserPointer());
        }
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        Side s0, s1;
        if (!SideOf(manifold->getBody0(), first, true, s0) || !SideOf(manifold->getBody1(), first, false, s1) ||
            s0.collider == s1.collider)
            continue;
        const bool trigger = s0.trigger || s1.trigger;
        const float reach = trigger ? 0.0f : kContactOffset;
        bool touching = false;
        for (int p = 0; p < count && !touching; ++p) touching = manifold->getContactPoint(p).getDistance() < reach;
        if (!touching) continue;
        const bool zeroLow = s0.id < s1.id;
        const Side& a = zeroLow ? s0 : s1;
        const Side& b = zeroLow ? s1 : s0;
        const bool awake = manifold->getBody0()->isActive() || manifold->getBody1()->isActive();
        ReadAhead(a.body, Ahead::Object, gather_, listChanges_);
        ReadAhead(b.body, Ahead::Object, gather_, listChanges_);
        unsorted_.push_back({PairKey(a.id, b.id), a.collider, b.collider, a.body, b.body, manifold, trigger, zeroLow, awake});
    }
    // The keys are sorted with their places and the manifolds follow, each moved once; a pair's
    // manifolds keep the dispatcher's order.
    order_.clear();
    for (size_t i = 0; i < unsorted_.size(); ++i) order_.push_back({unsorted_[i].key, static_cast<uint32_t>(i)});
    std::sort(order_.begin(), order_.end(), [](const SortKey& x, const SortKey& y) {
        return x.key < y.key || (x.key == y.key && x.index < y.index);
    });
    found_.clear();
    for (const SortKey& key : order_) found_.push_back(unsorted_[key.index]);

    current_.clear();
    points_.clear();
    for (size_t i = 0; i < found_.size();) {
        const Found& head = found_[i];
        Pair pair{head.key, head.a, head.b, head.trigger, false, static_cast<uint32_t>(i), 0,
                  0, 0, Vector3::zero(), VelocityOf(head.bodyA), VelocityOf(head.bodyB)};
        ReadAhead(head.bodyA, Ahead::List, gather_, listChanges_);
        ReadAhead(head.bodyB, Ahead::List, gather_, listChanges_);
        for (; i < found_.size() && found_[i].key == head.key; ++i) pair.awake = pair.awake || found_[i].awake;
        pair.foundCount = static_cast<uint32_t>(i) - pair.firstFound;
        current_.push_back(pair);
    }

    for (const Pair& pair : current_) {
        const Found& found = found_[pair.firstFound];
        ReadAhead(found.bodyA, Ahead::Last, gather_, listChanges_);
        ReadAhead(found.bodyB, Ahead::Last, gather_, listChanges_);
    }

    // Only messages a script hears are queued; the others are rebuilt from the two steps'
    // pair lists if a script or a change runs before they are sent (CompleteQueued).
    Messages(previous_, current_, [&](Pair& pair, Phase phase) {
        const bool exit = phase == Phase::Exit;
        // An exiting pair is a step old: its sides' bodies may have changed since.
        const bool heard = exit ? Heard(pair, pair.a->body, pair.b->body)
                                : Heard(pair, found_[pair.firstFound].bodyA, found_[pair.firstFound].bodyB);
        if (!heard) {
            (pair.trigger ? unheardTriggers_ : unheardCollisions_) = true;
            return;
        }
        if (!exit && !pair.trigger) ReadPoints(pair);
        Queue(pair, phase);
    });
    previous_.swap(current_);
    incomplete_ = unheardTriggers_ || unheardCollisions_;
}

bool ContactTracker::Heard(const Pair& pair, BodyHandle* bodyA, BodyHandle* bodyB) const {
    const ScriptCallback wanted = pair.trigger ? kTriggerMessages : kCollisionMessages;
    for (int side = 0; side < 2; ++side) {
        BodyHandle* body = side == 0 ? bodyA : bodyB;
        ScriptCallback listened = body ? Listened(*body, body->object, gather_, listChanges_) : ScriptCallback::None;
        // Collisions go to the body's object alone; triggers also to the trigger's own.
        if (!body || pair.trigger) {
            ColliderHandle& collider = side == 0 ? *pair.a : *pair.b;
            listened = listened | Listened(collider, collider.collider->OwnerUnchecked(), gather_, listChanges_);
        }
        if ((listened & wanted) != ScriptCallback::None) return true;
    }
    return false;
}

void ContactTracker::ReadPoints(Pair& pair) {
    pair.firstPoint = static_cast<uint32_t>(points_.size());
    pair.pointCount = 0;
    pair.impulseOnA = Vector3::zero();
    for (uint32_t f = pair.firstFound; f < pair.firstFound + pair.foundCount; ++f) {
        const Found& part = found_[f];
        if (!part.awake) continue;
        for (int p = 0; p < part.manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = part.manifold->getContactPoint(p);
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBt(part.aIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
            const Vector3 position = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            points_.push_back({position, normal, point.getDistance()});
            pair.impulseOnA += normal * point.getAppliedImpulse();
            ++pair.pointCount;
        }
    }
}

void ContactTracker::Queue(const Pair& pair, Phase phase) {
    Pair queued = pair;
    if (phase == Phase::Exit) queued.pointCount = 0;
    (pair.trigger ? triggerEvents_ : collisionEvents_).push_back({queued, phase, false});
}

void ContactTracker::CompleteQueued() {
    if (!incomplete_) return;
    incomplete_ = false;
    if (unheardTriggers_) Requeue(true);
    if (unheardCollisions_) Requeue(false);
    unheardTriggers_ = unheardCollisions_ = false;
}

void ContactTracker::Requeue(bool trigger) {
    // The last step's pairs are current_ again, this step's previous_ (Gather swapped them).
    std::vector<Event>& events = trigger ? triggerEvents_ : collisionEvents_;
    const size_t start = trigger ? triggerStart_ : collisionStart_;
    heard_.assign(events.begin() + static_cast<std::ptrdiff_t>(start), events.end());
    events.resize(start);
    size_t next = 0;
    Messages(current_, previous_, [&](Pair& pair, Phase phase) {
        if (pair.trigger != trigger) return;
        // Queued messages missing from the lists were of forgotten pairs.
        while (next < heard_.size() && heard_[next].pair.key < pair.key) ++next;
        if (next < heard_.size() && heard_[next].pair.key == pair.key) {
            events.push_back(heard_[next++]);
            return;
        }
        Queue(pair, phase);
        if (!trigger && phase != Phase::Exit) ReadPoints(events.back().pair);
    });
}

size_t ContactTracker::CompleteAt(const std::vector<Event>& events, size_t i) {
    if (!incomplete_) return i;
    const uint64_t key = events[i].pair.key;
    const size_t start = &events == &triggerEvents_ ? triggerStart_ : collisionStart_;
    CompleteQueued();
    if (i < start) return i;
    for (size_t j = start; j < events.size(); ++j)
        if (events[j].pair.key == key) return j;
    return i;
}

void ContactTracker::Forget(const ColliderHandle& collider) {
    auto involves = [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; };
    // Both steps' lists: unheard messages are rebuilt from them.
    for (auto* pairs : {&previous_, &current_})
        pairs->erase(std::remove_if(pairs->begin(), pairs->end(), involves), pairs->end());
    for (auto* events : {&triggerEvents_, &collisionEvents_})
        for (Event& event : *events)
            if (involves(event.pair)) event.dead = true;
}

void ContactTracker::DispatchTriggers() { Dispatch(triggerEvents_, true); }
void ContactTracker::DispatchCollisions() { Dispatch(collisionEvents_, false); }

void ContactTracker::Dispatch(std::vector<Event>& events, bool trigger) {
    if (dispatching_) return;
    dispatching_ = true;
    // By index: a message may forget pairs, which marks queued events dead.
    for (size_t i = 0; i < events.size(); ++i) {
        const uint8_t phase = static_cast<uint8_t>(events[i].phase);
        for (int side = 0; side < 2; ++side) {
            if (events[i].dead) break;
            const Pair& pair = events[i].pair;
            ColliderHandle& self = side == 0 ? *pair.a : *pair.b;
            ColliderHandle& other = side == 0 ? *pair.b : *pair.a;
            if (trigger) {
                const ScriptCallback callback = TriggerCallback(phase);
                GameObject* own = self.collider->OwnerUnchecked();
                GameObject* body = self.body ? self.body->rigidbody->OwnerUnchecked() : nullptr;
                const bool ownListens = own && HasListener(*own, callback);
                const bool bodyListens = body && body != own && HasListener(*body, callback);
                if (!ownListens && !bodyListens) continue;
                i = CompleteAt(events, i);
                const Ref<Collider> otherRef(other.collider);
                auto call = [&](MonoBehaviour& script) {
                    switch (events[i].phase) {
                        case Phase::Enter: script.OnTriggerEnter(otherRef); break;
                        case Phase::Stay: script.OnTriggerStay(otherRef); break;
                        case Phase::Exit: script.OnTriggerExit(otherRef); break;
                    }
                };
                if (ownListens) SendToScripts(*own, callback, call);
                if (bodyListens && !events[i].dead) SendToScripts(*body, callback, call);
                continue;
            }
            const ScriptCallback callback = CollisionCallback(phase);
            GameObject* receiver = CollisionReceiver(self);
            if (!receiver || !HasListener(*receiver, callback)) continue;
            i = CompleteAt(events, i);
            const Pair& sent = events[i].pair;
            const bool isA = side == 0;
            const Ref<Collider> selfRef(self.collider);
            const Ref<Collider> otherRef(other.collider);
            const Vector3 relative = isA ? sent.velocityB - sent.velocityA : sent.velocityA - sent.velocityB;
            Collision& collision = collision_;
            collision.Refill(otherRef, relative, isA ? sent.impulseOnA : -sent.impulseOnA);
            for (uint32_t p = 0; p < sent.pointCount; ++p) {
                const Point& point = points_[sent.firstPoint + p];
                collision.contacts_.emplace_back(point.position, isA ? point.normalToA : -point.normalToA, selfRef,
                                                 otherRef, point.separation);
            }
            SendToScripts(*receiver, callback, [&](MonoBehaviour& script) {
                switch (events[i].phase) {
                    case Phase::Enter: script.OnCollisionEnter(collision); break;
                    case Phase::Stay: script.OnCollisionStay(collision); break;
                    case Phase::Exit: script.OnCollisionExit(collision); break;
                }
            });
        }
    }
    events.clear();
    collision_.Refill({}, Vector3::zero(), Vector3::zero());
    // Messages no script heard are dropped with the rest.
    if (trigger) {
        triggerStart_ = 0;
        unheardTriggers_ = false;
    } else {
        collisionStart_ = 0;
        unheardCollisions_ = false;
    }
    incomplete_ = unheardTriggers_ || unheardCollisions_;
    dispatching_ = false;
}

} // namespace engine::bullet
