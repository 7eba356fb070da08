#pragma once
// Jointed bodies solved with many iterations, damped to rest while the camera is far and
// given back the first body's damping, taken at start, when it comes near.

#include <cstdint>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "framework/camera/CameraProximityBehaviour.h"

namespace skarvel {

class CameraGatedSolver : public CameraProximityBehaviour {
public:
    /// Solver iterations given to every body at start.
    int32_t SolverIterations = 100;
    /// Drag of every body while far.
    float FarDrag = 1.0f;
    /// Angular drag of every body while far.
    float FarAngularDrag = 1.0f;
    /// The hierarchy's bodies, taken at start.
    std::vector<engine::Ref<engine::Rigidbody>> Bodies;
    /// The first body's drag at start.
    float NearDrag = 0.0f;
    /// The first body's angular drag at start.
    float NearAngularDrag = 0.0f;

    void Start() override;

protected:
    void OnNear() override;
    void OnFar() override;
};

} // namespace skarvel
