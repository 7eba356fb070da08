#pragma once
// The settings of one physics hold, copied into its handle: joint springs, the drag
// applied while held, and the hooks that start, keep and end the hold.

#include <functional>
#include <limits>

#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace skarvel {

class DragHandle;

struct DragConfig {
    /// Camera for screen-point rays; none (or destroyed) means the main camera.
    engine::Ref<engine::Camera> camera;
    /// Spring of the joint's x, y and z position drives.
    float positionSpring = 500.0f;
    /// Damper of the position drives.
    float positionDamper = 5.0f;
    /// Spring of the slerp rotation drive.
    float rotationSpring = 0.0f;
    /// Damper of the slerp rotation drive.
    float rotationDamper = 0.0f;
    /// Linear drag of the body while held; NaN leaves it unchanged.
    float drag = 10.0f;
    /// Angular drag of the body while held; NaN leaves it unchanged.
    float angularDrag = 5.0f;
    /// Called once when the hold starts.
    std::function<void(DragHandle&)> onGrab;
    /// Called every frame; false (or none) ends the hold.
    std::function<bool(DragHandle&)> keepHolding;
    /// Called once when the hold ends.
    std::function<void(DragHandle&)> onRelease;
};

} // namespace skarvel
