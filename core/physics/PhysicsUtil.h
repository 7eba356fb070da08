#pragma once
// Rigid-body and contact helpers: which object a collider belongs to, a body's
// colliders, rotations on frozen axes, switching collisions between two bodies and
// reducing a contact report to one point and one normal.

#include <concepts>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class PhysicsUtil {
public:
    /// The object of the collider's attached body, else the collider's own object.
    static engine::Ref<engine::GameObject> GetBodyObject(const engine::Ref<engine::Collider>& collider);
    /// The same for the other collider of a collision. A template only so that a bare {} still
    /// means a collider.
    template <std::same_as<engine::Collision> C>
    static engine::Ref<engine::GameObject> GetBodyObject(const C& collision) {
        return GetBodyObject(collision.collider());
    }
    /// The colliders below the body (active objects only) that belong to this very body, in the engine's order.
    static std::vector<engine::Ref<engine::Collider>> GetColliders(const engine::Ref<engine::Rigidbody>& body);
    /// Writes the given world Euler angles (degrees) on the body's frozen rotation axes only.
    static void SetFrozenRotation(const engine::Ref<engine::Rigidbody>& body, engine::Vector3 angles);
    /// True when any component is NaN.
    static bool IsAnyNaN(const engine::Vector3& vector);
    /// The same for three loose components.
    static bool IsAnyNaN(float x, float y, float z) { return IsAnyNaN(engine::Vector3(x, y, z)); }
    /// Ignores (or restores) collisions between every collider of a and every collider of b.
    static void IgnoreBodyCollisions(const engine::Ref<engine::Rigidbody>& a, const engine::Ref<engine::Rigidbody>& b,
                                     bool ignore);
    /// Mean of the contact points; zero for no collision or no contacts.
    static engine::Vector3 AverageContactPoint(const engine::Collision* collision);
    /// Normalised mean of the contact normals; up for no collision or no contacts.
    static engine::Vector3 AverageContactNormal(const engine::Collision* collision);
};

} // namespace skarvel
