#pragma once
// One hold of PhysicsGrab: the held body, the configurable joint on an invisible
// kinematic holder that pulls it, and what the hold saved to restore. Handles are
// pooled with their holders once their hold ends.

#include "core/physics/DragConfig.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace skarvel {

class DragHandle {
public:
    /// A handle with a new holder object.
    DragHandle();

    /// The settings of this hold (with the camera filled in).
    DragConfig config;
    /// The held body; none when idle.
    engine::Ref<engine::Rigidbody> body;
    /// The joint on this handle's holder object.
    engine::Ref<engine::ConfigurableJoint> joint;
    /// Distance from the ray origin to the grab point when grabbed.
    float distance = 0.0f;
    /// The body's drag before the hold; NaN when nothing was saved.
    float savedDrag = std::numeric_limits<float>::quiet_NaN();
    /// The body's angular drag before the hold; NaN when nothing was saved.
    float savedAngularDrag = std::numeric_limits<float>::quiet_NaN();

    /// Back to the idle state; the holder stays where it is.
    void Reset();
    /// Whether the holder object still exists.
    bool HasHolder() const { return static_cast<bool>(joint); }
};

} // namespace skarvel
