#pragma once
// A demo hazard: after a delay it hits its target twice in one step with an
// interaction code, and announces a trigger key on the game's bus.

#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class Crusher : public engine::MonoBehaviour {
public:
    /// What is hit.
    engine::Ref<engine::GameObject> target;
    /// The interaction code sent.
    int32_t code = 0x2001FA4;
    /// Seconds of level time before the hit.
    float delay = 1.0f;
    /// The trigger key announced after the hit.
    std::string key;

    void Update() override;

private:
    bool done_ = false;
};

} // namespace skarvel
