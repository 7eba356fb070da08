#pragma once
// Moves its object along a direction at a speed that the deceleration changes each frame;
// the speed is not bounded, so a positive deceleration stops the prop and sends it back.

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class LinearMover : public engine::MonoBehaviour {
public:
    engine::Vector3 Direction;
    float Deceleration = 0.0f;
    float Speed = 0.0f;

    void Update() override;
};

} // namespace skarvel
