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

namespace engine::bullet {

namespace {

// Solid contacts count from within the engine's default contact offset; triggers need overlap.
constexpr float kContactOffset = 0.01f;

ColliderHandle* ColliderAt(const btCollisionObject* object, const btManifoldPoint& point, bool body0) {
    return World::ColliderOf(object, body0 ? point.m_index0 : point.m_index1);
}

Vector3 BodyVelocity(const ColliderHandle& collider) {
    return collider.body ? collider.body->stepStartVelocity : Vector3::zero();
}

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

} // namespace

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    found_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        ColliderHandle* c0 = ColliderAt(manifold->getBody0(), first, true);
        ColliderHandle* c1 = ColliderAt(manifold->getBody1(), first, false);
        if (!c0 || !c1 || c0 == c1) continue;
        const bool trigger = c0->trigger || c1->trigger;
        const float reach = trigger ? 0.0f : kContactOffset;
        bool touching = false;
        for (int p = 0; p < count && !touching; ++p) touching = manifold->getContactPoint(p).getDistance() < reach;
        if (!touching) continue;
        const bool zeroLow = c0->id < c1->id;
        ColliderHandle* a = zeroLow ? c0 : c1;
        ColliderHandle* b = zeroLow ? c1 : c0;
        const bool awake = manifold->getBody0()->isActive() || manifold->getBody1()->isActive();
        found_.push_back({PairKey(a->id, b->id), a, b, manifold, zeroLow, awake});
    }
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });

    current_.clear();
    points_.clear();
    for (size_t i = 0; i < found_.size();) {
        const Found& head = found_[i];
        Pair pair{head.key, head.a, head.b, head.a->trigger || head.b->trigger, false,
                  static_cast<uint32_t>(points_.size()), 0, Vector3::zero(), BodyVelocity(*head.a),
                  BodyVelocity(*head.b)};
        for (; i < found_.size() && found_[i].key == head.key; ++i) {
            const Found& part = found_[i];
            if (!part.awake) continue;
            pair.awake = true;
            if (pair.trigger) continue;  // trigger messages carry no contact points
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
        current_.push_back(pair);
    }

    // Merge with the last step's pairs, both sorted by key.
    size_t at = 0;
    for (const Pair& pair : current_) {
        while (at < previous_.size() && previous_[at].key < pair.key) Queue(previous_[at++], Phase::Exit);
        if (at < previous_.size() && previous_[at].key == pair.key) {
            if (pair.awake) Queue(pair, Phase::Stay);
            ++at;
        } else {
            Queue(pair, Phase::Enter);
        }
    }
    while (at < previous_.size()) Queue(previous_[at++], Phase::Exit);
    previous_.swap(current_);
}

void ContactTracker::Queue(const Pair& pair, Phase phase) {
    Pair queued = pair;
    if (phase == Phase::Exit) queued.pointCount = 0;
    (pair.trigger ? triggerEvents_ : collisionEvents_).push_back({queued, phase, false});
}

void ContactTracker::Forget(const ColliderHandle& collider) {
    auto involves = [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; };
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involves), previous_.end());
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
            const bool isA = side == 0;
            std::vector<ContactPoint> contacts;
            contacts.reserve(pair.pointCount);
            const Ref<Collider> selfRef(self.collider);
            const Ref<Collider> otherRef(other.collider);
            for (uint32_t p = 0; p < pair.pointCount; ++p) {
                const Point& point = points_[pair.firstPoint + p];
                contacts.emplace_back(point.position, isA ? point.normalToA : -point.normalToA, selfRef, otherRef,
                                      point.separation);
            }
            const Vector3 relative = isA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
            const Collision collision(otherRef, relative, isA ? pair.impulseOnA : -pair.impulseOnA,
                                      std::move(contacts));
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
    dispatching_ = false;
}

} // namespace engine::bullet
