#pragma once
// A body simulated by the physics step. It gathers the colliders of its object and
// of the children that have no body of their own. Forces and velocity changes are
// applied at the next physics step; writing the object's transform teleports the
// body at once, MovePosition and MoveRotation act at the next step.

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyInterpolation.h"
#include "engine/scene/Component.h"

namespace engine {

namespace bullet {
struct BodyHandle;
class World;
} // namespace bullet

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kilograms (1 by default).
    float mass() const;
    void set_mass(float value);
    /// Linear damping per second (0 by default).
    float drag() const;
    void set_drag(float value);
    /// Angular damping per second (0.05 by default).
    float angularDrag() const;
    void set_angularDrag(float value);
    /// Linear velocity in metres per second.
    Vector3 velocity() const;
    void set_velocity(const Vector3& value);
    /// Angular velocity in radians per second.
    Vector3 angularVelocity() const;
    void set_angularVelocity(const Vector3& value);
    /// Whether world gravity pulls the body.
    bool useGravity() const;
    void set_useGravity(bool value);
    /// A kinematic body is moved by script only and pushes dynamic bodies.
    bool isKinematic() const;
    void set_isKinematic(bool value);
    /// Frozen axes.
    RigidbodyConstraints constraints() const;
    void set_constraints(RigidbodyConstraints value);
    /// Whether all rotation is frozen.
    bool freezeRotation() const;
    void set_freezeRotation(bool value);
    /// Centre of mass in the transform's local space (computed from the colliders until set).
    Vector3 centerOfMass() const;
    void set_centerOfMass(const Vector3& value);
    /// Centre of mass in world space.
    Vector3 worldCenterOfMass() const;
    /// Diagonal of the inertia tensor at the centre of mass (computed from the colliders until set).
    Vector3 inertiaTensor() const;
    void set_inertiaTensor(const Vector3& value);
    /// Rotation of the inertia tensor's axes in the transform's local space.
    Quaternion inertiaTensorRotation() const;
    void set_inertiaTensorRotation(const Quaternion& value);
    /// Computes the centre of mass from the colliders again.
    void ResetCenterOfMass();
    /// Computes the inertia tensor from the colliders again.
    void ResetInertiaTensor();
    /// Smoothing of the rendered pose (stored; a headless run does not draw).
    RigidbodyInterpolation interpolation() const;
    void set_interpolation(RigidbodyInterpolation value);
    /// Discrete or swept collision detection.
    CollisionDetectionMode collisionDetectionMode() const;
    void set_collisionDetectionMode(CollisionDetectionMode value);
    /// Upper bound of the angular speed in radians per second (7 by default).
    float maxAngularVelocity() const;
    void set_maxAngularVelocity(float value);
    /// Solver iterations asked for this body (the step uses the largest of all bodies).
    int32_t solverIterations() const;
    void set_solverIterations(int32_t value);
    /// Velocity iterations asked for this body (stored).
    int32_t solverVelocityIterations() const;
    void set_solverVelocityIterations(int32_t value);
    /// Whether the body's colliders take part in contacts at all.
    bool detectCollisions() const;
    void set_detectCollisions(bool value);
    /// Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold() const;
    void set_sleepThreshold(float value);

    /// The body's position (the transform's, kept in step).
    Vector3 position() const;
    /// Teleports the body and its transform.
    void set_position(const Vector3& value);
    /// The body's rotation.
    Quaternion rotation() const;
    /// Teleports the body's rotation and its transform.
    void set_rotation(const Quaternion& value);
    /// Moves the body to position at the next physics step (a kinematic body sweeps and pushes).
    void MovePosition(const Vector3& position);
    /// Turns the body to rotation at the next physics step.
    void MoveRotation(const Quaternion& rotation);

    /// True while the body sleeps.
    bool IsSleeping() const;
    /// Puts the body to sleep until something wakes it.
    void Sleep();
    /// Wakes the body.
    void WakeUp();

    /// Adds a force (world space) by mode.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force);
    /// Adds a force in the body's local space.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(float x, float y, float z, ForceMode mode = ForceMode::Force);
    /// Adds a torque (world space) by mode.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force);
    /// Adds a torque in the body's local space.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(float x, float y, float z, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point: the force plus the torque about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from a point, weaker with distance up to radius (0: no fall-off).
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    /// Velocity of a point given in the body's local space.
    Vector3 GetRelativePointVelocity(const Vector3& relativePoint) const;
    /// The point of the body's colliders' bounds nearest to position.
    Vector3 ClosestPointOnBounds(const Vector3& position) const;

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

    /// The physics layer's state of this body (null while out of the world).
    bullet::BodyHandle* Handle() const noexcept { return handle_.get(); }

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
    void OnEngineDestroy() override;
    void OnEngineParentChanged() override;

private:
    friend class bullet::World;
    void ApplyForce(const Vector3& force, ForceMode mode);
    void ApplyTorque(const Vector3& torque, ForceMode mode);
    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
    bool customInertia_ = false;
    Vector3 inertiaTensor_ = Vector3::one();
    Quaternion inertiaTensorRotation_ = Quaternion::identity();
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    float maxAngularVelocity_ = 7.0f;
    int32_t solverIterations_ = 6;
    int32_t solverVelocityIterations_ = 1;
    bool detectCollisions_ = true;
    float sleepThreshold_ = 0.005f;
    std::unique_ptr<bullet::BodyHandle> handle_;
};

} // namespace engine
