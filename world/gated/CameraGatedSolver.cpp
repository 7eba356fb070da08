/*
 * Collects the hierarchy's bodies once at start and switches that same list between the far
 * damping and the damping read from its first body. Bodies added to the hierarchy later are not
 * gated.
 */
#include "world/gated/CameraGatedSolver.h"

#include "engine/reflection/Registration.h"
#include "world/gated/GatedBodies.h"

namespace skarvel {

void CameraGatedSolver::Start() {
    Bodies = GetComponentsInChildren<engine::Rigidbody>();
    GatedBodies::SetSolverIterations(Bodies, SolverIterations);
    // Read before the base class starts, because a far call overwrites the drag this takes as the
    // near value. With no bodies both values stay 0 and are applied to nothing.
    if (!Bodies.empty()) {
        NearDrag = Bodies.front()->drag();
        NearAngularDrag = Bodies.front()->angularDrag();
    }
    CameraProximityBehaviour::Start();
}

void CameraGatedSolver::OnFar() { GatedBodies::SetDamping(Bodies, FarDrag, FarAngularDrag); }

void CameraGatedSolver::OnNear() { GatedBodies::SetDamping(Bodies, NearDrag, NearAngularDrag); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::CameraGatedSolver;
    engine::Registration::Class<CameraGatedSolver>("skarvel.CameraGatedSolver")
        .Base<skarvel::CameraProximityBehaviour>()
        .Field("SolverIterations", &CameraGatedSolver::SolverIterations)
        .Field("FarDrag", &CameraGatedSolver::FarDrag)
        .Field("FarAngularDrag", &CameraGatedSolver::FarAngularDrag);
}
