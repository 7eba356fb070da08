#pragma once
// A demo beacon that pulses a message at a steady rhythm of game time.

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class Beacon : public engine::MonoBehaviour {
public:
    /// Seconds of game time between pulses.
    float interval = 1.0f;
    /// What each pulse says.
    std::string message = "pulse";
    /// Pulses before the beacon falls silent (0: no limit).
    int32_t pulses = 0;
    /// The object the beacon reports on.
    engine::Ref<engine::GameObject> watched;
    /// How far the beacon glides up on each pulse (0: it stays put).
    float rise = 0.0f;

    void Start() override;
    void Update() override;

private:
    void Rise();

    float elapsed_ = 0.0f;
    int32_t count_ = 0;
};

} // namespace skarvel
