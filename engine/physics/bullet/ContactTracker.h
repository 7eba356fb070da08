#pragma once
// Compares the touching collider pairs of each step with the last step's and raises
// Enter, Stay and Exit as the engine does. Pairs are keyed by the two colliders'
// instance ids, so rebuilding a shape or a body keeps a contact going. Nothing is
// allocated per step once the lists have grown, and a message object is built only
// when a script listens. As in the engine, pairs whose sides all sleep get no Stay.
// Only messages a script listens to are queued, with their contact points; the others are
// queued from the two steps' pair lists, in the same order, before any script or change of
// the world runs, since a script may start listening or a change may free the manifolds.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

namespace engine::bullet {

struct BodyHandle;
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
    /// Queues the messages of the last step that no script heard, with their contact points,
    /// so that every message looks for listeners again. Called before a script or a change of
    /// the world runs while messages are queued, as the manifolds the messages read may go.
    void Complete() {
        if (incomplete_) CompleteQueued();
    }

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
        // Its touching manifolds: found_[firstFound, firstFound + foundCount) of the step it was found in.
        uint32_t firstFound;
        uint32_t foundCount;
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
        // The sides' bodies as the step left them (null for static colliders).
        BodyHandle* bodyA;
        BodyHandle* bodyB;
        const btPersistentManifold* manifold;
        bool trigger;
        bool aIsBody0;
        bool awake;
    };
    struct Event {
        Pair pair;
        Phase phase;
        bool dead;
    };

    /// Visits the messages of a step in order of their pairs' keys: pairs of the last step
    /// that are gone exit, new pairs enter, pairs still touching stay while a side is awake.
    template <class Visit>
    static void Messages(std::vector<Pair>& last, std::vector<Pair>& now, Visit&& visit);
    void Queue(const Pair& pair, Phase phase);
    /// Rebuilds the last step's queue of one kind with the messages no script heard.
    void Requeue(bool trigger);
    /// Completes while events[i] is being sent; returns its index in the queue afterwards.
    size_t CompleteAt(const std::vector<Event>& events, size_t i);
    /// Whether a script of a side's receivers, on the given bodies of the sides, overrides a
    /// message of the pair's kind.
    bool Heard(const Pair& pair, BodyHandle* bodyA, BodyHandle* bodyB) const;
    /// Reads the pair's contact points from its manifolds.
    void ReadPoints(Pair& pair);
    void CompleteQueued();
    void Dispatch(std::vector<Event>& events, bool trigger);

    struct SortKey {
        uint64_t key;
        uint32_t index;
    };
    // This step's touching manifolds in the dispatcher's order, their keys, and the same sorted by pair.
    std::vector<Found> unsorted_;
    std::vector<SortKey> order_;
    std::vector<Found> found_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Point> points_;
    std::vector<Event> triggerEvents_;
    std::vector<Event> collisionEvents_;
    // Where the last step's messages begin in each queue.
    size_t triggerStart_ = 0;
    size_t collisionStart_ = 0;
    // The heard messages while a queue is rebuilt.
    std::vector<Event> heard_;
    // The report each collision message is sent with, refilled per message (one dispatch at a time).
    Collision collision_;
    // The number of the current gather, which the handles' listener checks are marked with.
    uint32_t gather_ = 0;
    // The component list change count at the current gather's start.
    uint64_t listChanges_ = 0;
    bool dispatching_ = false;
    // Some message of the last step of each kind was left out, as no script heard it.
    bool unheardTriggers_ = false;
    bool unheardCollisions_ = false;
    bool incomplete_ = false;
};

} // namespace engine::bullet
