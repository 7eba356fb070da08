/*
 * Holds a body at its rest pose by running LockAxis and then ReleaseAxis over the indices LinearX
 * to AngularZ, which therefore have to stay consecutive.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/bullet/JointAxes.h"
#include "engine/reflection/Registration.h"

namespace engine {

void FixedJoint::Configure(bullet::JointHandle& handle) const {
    for (int axis = bullet::LinearX; axis <= bullet::AngularZ; ++axis) {
        bullet::LockAxis(*handle.constraint, axis);
        bullet::ReleaseAxis(*handle.constraint, axis);
    }
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::FixedJoint>("engine.FixedJoint").Base<engine::Joint>();
}
