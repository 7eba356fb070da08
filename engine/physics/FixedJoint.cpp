#include "engine/physics/FixedJoint.h"

#include "engine/physics/bullet/JointAxes.h"

namespace engine {

void FixedJoint::Configure(bullet::JointHandle& handle) const {
    for (int axis = bullet::LinearX; axis <= bullet::AngularZ; ++axis) {
        bullet::LockAxis(*handle.constraint, axis);
        bullet::ReleaseAxis(*handle.constraint, axis);
    }
}

} // namespace engine
