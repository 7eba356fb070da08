#pragma once
// What the camera-gated props do to the bodies of their hierarchy.

#include <cstdint>
#include <vector>

#include "engine/physics/Rigidbody.h"

namespace skarvel::GatedBodies {

/// Gives every live body the drag and angular drag.
inline void SetDamping(const std::vector<engine::Ref<engine::Rigidbody>>& bodies, float drag, float angularDrag) {
    for (const auto& body : bodies) {
        if (!body) continue;
        body->set_drag(drag);
        body->set_angularDrag(angularDrag);
    }
}

/// Gives every live body the solver iteration count.
inline void SetSolverIterations(const std::vector<engine::Ref<engine::Rigidbody>>& bodies, int32_t iterations) {
    for (const auto& body : bodies)
        if (body) body->set_solverIterations(iterations);
}

} // namespace skarvel::GatedBodies
