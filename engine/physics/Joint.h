#pragma once
// Base of the joints: a constraint between the body of this object and a connected
// body (or the world when there is none). The rest pose is the pose of both bodies
// when the joint first comes into the world. A joint whose force or torque exceeds
// its break threshold is removed and sends OnJointBreak to its object's scripts.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;
namespace bullet {
struct JointHandle;
class World;
} // namespace bullet

class Joint : public Component {
public:
    ~Joint() override;

    /// The other body, or null for a joint to the world.
    Ref<Rigidbody> connectedBody() const;
    void set_connectedBody(const Ref<Rigidbody>& value);
    /// The joint's point in this object's local space.
    Vector3 anchor() const;
    void set_anchor(const Vector3& value);
    /// The joint's point in the connected body's local space (world space without one).
    Vector3 connectedAnchor() const;
    void set_connectedAnchor(const Vector3& value);
    /// Whether connectedAnchor is computed to match anchor when the joint is created.
    bool autoConfigureConnectedAnchor() const;
    void set_autoConfigureConnectedAnchor(bool value);
    /// The primary axis in this object's local space.
    Vector3 axis() const;
    void set_axis(const Vector3& value);
    /// The force that breaks the joint (infinity: unbreakable).
    float breakForce() const;
    void set_breakForce(float value);
    /// The torque that breaks the joint.
    float breakTorque() const;
    void set_breakTorque(float value);
    /// Whether the two bodies still collide with each other.
    bool enableCollision() const;
    void set_enableCollision(bool value);
    /// Whether the solver may stabilise impossible configurations (stored).
    bool enablePreprocessing() const;
    void set_enablePreprocessing(bool value);
    /// The force the joint applied to this body in the last step.
    Vector3 currentForce() const;
    /// The torque the joint applied to this body in the last step.
    Vector3 currentTorque() const;

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

    /// The physics layer's state of this joint (null while out of the world).
    bullet::JointHandle* Handle() const noexcept { return handle_.get(); }
    /// Sets the constraint's limits, springs and motors from the fields.
    virtual void Configure(bullet::JointHandle& handle) const = 0;
    /// Per-step work before the physics step (drives bounded by a force).
    virtual void BeforeStep(bullet::JointHandle& handle) const;
    /// The secondary axis of the joint frame in local space.
    virtual Vector3 SecondaryAxis() const { return Vector3::up(); }

protected:
    Joint();
    /// Subclasses call this after a change of a limit, spring, motor or drive.
    void SettingsChanged();
    /// A change of the frame (anchors, axes, bodies): the constraint is rebuilt.
    void FrameChanged();

    void OnEngineEnable() override;
    void OnEngineDisable() override;
    void OnEngineDestroy() override;

private:
    friend class bullet::World;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    Vector3 axis_ = Vector3::right();
    float breakForce_;
    float breakTorque_;
    bool enableCollision_ = false;
    bool enablePreprocessing_ = true;
    std::unique_ptr<bullet::JointHandle> handle_;
};

} // namespace engine
