#pragma once
// Keeps its object at a target's position; level content sets the target by message.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class PositionFollower : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> Target;

    /// Reached by message name.
    void SetTarget(const engine::Ref<engine::GameObject>& target);
    void Update() override;
};

} // namespace skarvel
