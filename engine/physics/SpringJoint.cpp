/*
 * Sets up a Bullet constraint as a spring between two anchors, from the stiffness and damping held
 * in the component.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/physics/JointProperty.h"
#include "engine/physics/bullet/JointAxes.h"

namespace engine {

ENGINE_JOINT_PROPERTY(SpringJoint, float, float, spring, spring_, SettingsChanged)
ENGINE_JOINT_PROPERTY(SpringJoint, float, float, damper, damper_, SettingsChanged)
ENGINE_JOINT_PROPERTY(SpringJoint, float, float, minDistance, minDistance_, SettingsChanged)
ENGINE_JOINT_PROPERTY(SpringJoint, float, float, maxDistance, maxDistance_, SettingsChanged)
ENGINE_JOINT_PROPERTY(SpringJoint, float, float, tolerance, tolerance_, SettingsChanged)

void SpringJoint::Configure(bullet::JointHandle& handle) const {
    // Dereferenced without a check: the handle must already hold its constraint.
    bullet::SixAxisConstraint& c = *handle.constraint;
    // The anchors are pulled together along each axis; rotation stays free.
    for (int axis = bullet::LinearX; axis <= bullet::LinearZ; ++axis) {
        bullet::FreeAxis(c, axis);
        c.enableMotor(axis, false);
        c.enableSpring(axis, true);
        // With the default stiffness of 10, an offset of 0.5 along one axis pulls back with 5
        // before damping. Equal stiffness on the three axes makes the combined pull point straight
        // from one anchor to the other.
        c.setStiffness(axis, spring_, true);
        c.setDamping(axis, damper_, true);
        // Rest is at zero offset, not at the distance the anchors have now.
        c.setEquilibriumPoint(axis, 0);
    }
    for (int axis = bullet::AngularX; axis <= bullet::AngularZ; ++axis) {
        bullet::FreeAxis(c, axis);
        bullet::ReleaseAxis(c, axis);
    }
}

void SpringJoint::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Joint::CopyFieldsFrom(source, remap);
    const auto& from = static_cast<const SpringJoint&>(source);
    // These assignments bypass the setters, so they report no settings change themselves.
    spring_ = from.spring_;
    damper_ = from.damper_;
    minDistance_ = from.minDistance_;
    maxDistance_ = from.maxDistance_;
    tolerance_ = from.tolerance_;
}

} // namespace engine
