#pragma once
// Compares the touching collider pairs of each step with the last step's and raises
// Enter, Stay and Exit as the engine does. Pairs are keyed by the two colliders'
// instance ids, so rebuilding a shape or a body keeps a contact going. Nothing is
// allocated per step once the lists have grown, and a message object is built only
// when a script listens. As in the engine, pairs whose sides all sleep get no Stay.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::bullet {

struct ColliderHandle;
class World;

class ContactTracker {
public:
    /// Reads the manifolds of the last step and queues the messages.
    void Gather(btCollisionDispatcher& dispatcher);
    /// Drops every pair of a collider leaving the world, without an Exit.
    void Forget(const ColliderHandle& collider);
    /// Sends the queued trigger messages.
    void DispatchTriggers();
    /// Sends the queued collision messages.
    void DispatchCollisions();

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Point {
        Vector3 position;
        Vector3 normalToA;  // from b towards a
        float separation;
    };
    struct Pair {
        uint64_t key;
        ColliderHandle* a;  // the collider of the smaller instance id
        ColliderHandle* b;
        bool trigger;
        bool awake;  // a side moved in the step; sleeping pairs keep touching without Stay
        uint32_t firstPoint;
        uint32_t pointCount;
        Vector3 impulseOnA;
        Vector3 velocityA;
        Vector3 velocityB;
    };
    struct Found {
        uint64_t key;
        ColliderHandle* a;
        ColliderHandle* b;
        const btPersistentManifold* manifold;
        bool aIsBody0;
        bool awake;
    };
    struct Event {
        Pair pair;
        Phase phase;
        bool dead;
    };

    void Queue(const Pair& pair, Phase phase);
    void Dispatch(std::vector<Event>& events, bool trigger);

    std::vector<Found> found_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Point> points_;
    std::vector<Event> triggerEvents_;
    std::vector<Event> collisionEvents_;
    bool dispatching_ = false;
};

} // namespace engine::bullet
