/*
 * Turns limb-style joint settings into limits and springs on a six-axis Bullet constraint. The
 * property accessors keep the settings in fields, and Configure writes them to the constraint:
 * linear axes locked, the first angular axis for twist and the other two for swing. The swing axis
 * also reaches the joint's frame, through SecondaryAxis.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/JointProperty.h"
#include "engine/physics/bullet/JointAxes.h"
#include "engine/physics/bullet/World.h"

namespace engine {

// The defaults give a lopsided twist range, from -20 to 70 degrees, and swings of 40 degrees to
// either side.
CharacterJoint::CharacterJoint() {
    lowTwistLimit_.limit = -20.0f;
    highTwistLimit_.limit = 70.0f;
    swing1Limit_.limit = 40.0f;
    swing2Limit_.limit = 40.0f;
}

// The last macro argument names the change to report. The swing axis names FrameChanged because
// SecondaryAxis() returns it as one of the joint's axes; the properties after it leave the axes
// alone and name SettingsChanged.
ENGINE_JOINT_PROPERTY(CharacterJoint, Vector3, const Vector3&, swingAxis, swingAxis_, FrameChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, SoftJointLimitSpring, const SoftJointLimitSpring&, twistLimitSpring,
                      twistLimitSpring_, SettingsChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, SoftJointLimit, const SoftJointLimit&, lowTwistLimit, lowTwistLimit_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, SoftJointLimit, const SoftJointLimit&, highTwistLimit, highTwistLimit_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, SoftJointLimitSpring, const SoftJointLimitSpring&, swingLimitSpring,
                      swingLimitSpring_, SettingsChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, SoftJointLimit, const SoftJointLimit&, swing1Limit, swing1Limit_, SettingsChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, SoftJointLimit, const SoftJointLimit&, swing2Limit, swing2Limit_, SettingsChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, bool, bool, enableProjection, enableProjection_, SettingsChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, float, float, projectionDistance, projectionDistance_, SettingsChanged)
ENGINE_JOINT_PROPERTY(CharacterJoint, float, float, projectionAngle, projectionAngle_, SettingsChanged)

void CharacterJoint::Configure(bullet::JointHandle& handle) const {
    // The handle must already hold a constraint when this runs.
    bullet::SixAxisConstraint& c = *handle.constraint;
    const float step = bullet::World::Require().LastStep();
    // With all three linear axes locked the joint keeps its anchor and can only turn.
    for (int axis = bullet::LinearX; axis <= bullet::LinearZ; ++axis) {
        bullet::LockAxis(c, axis);
        bullet::ReleaseAxis(c, axis);
    }
    // Like the constraint, the engine measures the twist of the connected body seen from this one.
    bullet::LimitAxis(c, bullet::AngularX, lowTwistLimit_.limit, highTwistLimit_.limit, highTwistLimit_.bounciness);
    // A swing limit is one number used both ways: 40 becomes the range -40 to 40. The twist above
    // has separate low and high ends instead.
    bullet::LimitAxis(c, bullet::AngularY, -swing1Limit_.limit, swing1Limit_.limit, swing1Limit_.bounciness);
    bullet::LimitAxis(c, bullet::AngularZ, -swing2Limit_.limit, swing2Limit_.limit, swing2Limit_.bounciness);
    bullet::SoftenAxis(c, bullet::AngularX, twistLimitSpring_, step);
    // Both swing axes share one spring, while each keeps its own range and bounciness.
    bullet::SoftenAxis(c, bullet::AngularY, swingLimitSpring_, step);
    bullet::SoftenAxis(c, bullet::AngularZ, swingLimitSpring_, step);
    // This joint has no drives, so the angular axes are released just as ConfigurableJoint
    // releases an axis whose drive is empty.
    for (int axis = bullet::AngularX; axis <= bullet::AngularZ; ++axis) bullet::ReleaseAxis(c, axis);
}

void CharacterJoint::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Joint::CopyFieldsFrom(source, remap);
    // Unchecked cast, so source must be a CharacterJoint. The fields below are written directly,
    // without SettingsChanged or FrameChanged.
    const auto& from = static_cast<const CharacterJoint&>(source);
    swingAxis_ = from.swingAxis_;
    twistLimitSpring_ = from.twistLimitSpring_;
    lowTwistLimit_ = from.lowTwistLimit_;
    highTwistLimit_ = from.highTwistLimit_;
    swingLimitSpring_ = from.swingLimitSpring_;
    swing1Limit_ = from.swing1Limit_;
    swing2Limit_ = from.swing2Limit_;
    enableProjection_ = from.enableProjection_;
    projectionDistance_ = from.projectionDistance_;
    projectionAngle_ = from.projectionAngle_;
}

} // namespace engine
