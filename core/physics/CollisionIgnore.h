#pragma once
// Switches collision off between two colliders, bodies or objects for a number of
// seconds; the restorer switches it back on. The restorer lives in the persistent
// scene, so pairs of objects that survive a scene change still expire.

#include <limits>
#include <memory>

#include "core/physics/CollisionIgnoreRestorer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/lang/Enumerable.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class CollisionIgnore {
public:
    /// True when the collider exists and its object is active in the hierarchy.
    static bool IsUsable(const engine::Ref<engine::Collider>& collider);
    /// The restorer, created on first use.
    static engine::Ref<CollisionIgnoreRestorer> GetRestorer();

    /// Ignores the pair until Time.time + seconds (the last call decides); nothing unless both are usable.
    static void IgnoreFor(const engine::Ref<engine::Collider>& a, const engine::Ref<engine::Collider>& b, float seconds);
    /// IgnoreFor for every collider pair of two bodies.
    static void IgnoreAllFor(const engine::Ref<engine::Rigidbody>& a, const engine::Ref<engine::Rigidbody>& b,
                             float seconds);
    /// IgnoreFor for every collider of the body with the collider.
    static void IgnoreAllFor(const engine::Ref<engine::Rigidbody>& body, const engine::Ref<engine::Collider>& collider,
                             float seconds);
    static void IgnoreAllFor(const engine::Ref<engine::Collider>& collider, const engine::Ref<engine::Rigidbody>& body,
                             float seconds);
    /// Ignores two objects by their own bodies, else their own colliders.
    static void IgnoreObjectsFor(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b,
                                 float seconds);

    /// IgnoreFor between the colliders each side stands for: a collider itself, a body its colliders,
    /// another component its object, an object its body's colliders or else its own collider.
    static void IgnoreObjectsFor(const engine::Ref<engine::Component>& a, const engine::Ref<engine::Component>& b,
                                 float seconds);
    static void IgnoreObjectsFor(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::Component>& b,
                                 float seconds);
    static void IgnoreObjectsFor(const engine::Ref<engine::Component>& a, const engine::Ref<engine::GameObject>& b,
                                 float seconds);
    /// IgnoreObjectsFor of two components; nothing when a side is missing or destroyed.
    static void IgnoreAllFor(const engine::Ref<engine::Component>& a, const engine::Ref<engine::Component>& b,
                             float seconds);
    static void IgnoreAllFor(const engine::Ref<engine::Component>& a, const engine::Ref<engine::Collider>& b,
                             float seconds);

    /// Holds the pair off for owner until it releases it; pauses and other holders are independent.
    static void Hold(const void* owner, const engine::Ref<engine::Collider>& a, const engine::Ref<engine::Collider>& b);
    /// Drops owner's hold; collision comes back once no pause and no other holder is left.
    static void Release(const void* owner, const engine::Ref<engine::Collider>& a,
                        const engine::Ref<engine::Collider>& b);

    /// Ends the pause of the pair; collision comes back (when both are usable) unless an owner holds it.
    static void Restore(const engine::Ref<engine::Collider>& a, const engine::Ref<engine::Collider>& b);
    static void RestoreAll(const engine::Ref<engine::Rigidbody>& a, const engine::Ref<engine::Rigidbody>& b);
    static void RestoreAll(const engine::Ref<engine::Rigidbody>& body, const engine::Ref<engine::Collider>& collider);
    static void RestoreAll(const engine::Ref<engine::Collider>& collider, const engine::Ref<engine::Rigidbody>& body);
    /// Both objects must exist (null-reference error otherwise).
    static void RestoreAll(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b);

    /// True when the pair is recorded, or when either is missing.
    static bool IsIgnored(const engine::Ref<engine::Collider>& a, const engine::Ref<engine::Collider>& b);
    /// True when every collider pair is recorded (a body without colliders counts as ignored).
    static bool IsIgnored(const engine::Ref<engine::Rigidbody>& a, const engine::Ref<engine::Rigidbody>& b);
    static bool IsIgnored(const engine::Ref<engine::Rigidbody>& body, const engine::Ref<engine::Collider>& collider);
    static bool IsIgnored(const engine::Ref<engine::Collider>& collider, const engine::Ref<engine::Rigidbody>& body);
    /// Both objects must exist (null-reference error otherwise).
    static bool IsIgnored(const engine::Ref<engine::GameObject>& a, const engine::Ref<engine::GameObject>& b);

    /// True when every pair of the object's colliders with the collider is recorded, or when either is missing.
    static bool IsIgnored(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::Collider>& collider);

    /// The colliders recorded with collider, read from the restorer when the sequence is walked.
    static std::shared_ptr<engine::IEnumerable<engine::Ref<engine::Collider>>> GetIgnoredWith(
        const engine::Ref<engine::Collider>& collider);

    /// The restorer object's name.
    static constexpr const char* kRestorerName = "CollisionIgnoreRestorer";
};

} // namespace skarvel
