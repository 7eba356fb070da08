#pragma once
// A trigger that pushes tagged bodies horizontally away from its centre.

#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class ForceZone : public engine::MonoBehaviour {
public:
    std::string Tag;
    /// Acceleration in units per second squared.
    float Strength = 0.0f;

    void OnTriggerStay(const engine::Ref<engine::Collider>& other) override;
};

} // namespace skarvel
