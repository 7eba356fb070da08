#pragma once
// A demo watcher that reports how many particles its object's system has in the air.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class ParticleWatch : public engine::MonoBehaviour {
public:
    /// Seconds of game time between reports.
    float interval = 1.0f;
    /// Reports before the watcher falls silent (0: no limit).
    int32_t reports = 1;

    void Update() override;

private:
    float elapsed_ = 0.0f;
    int32_t count_ = 0;
};

} // namespace skarvel
