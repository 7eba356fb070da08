#pragma once
// The hidden component that remembers every timed ignore with its expiry (in the
// clock of Time.time) and switches collision back on once the time has passed or
// drops the pair once a collider is gone.

#include "core/physics/IgnorePair.h"
#include "engine/collections/Dictionary.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CollisionIgnoreRestorer : public engine::MonoBehaviour {
public:
    /// Ignored pairs and their expiry times.
    engine::Dictionary<IgnorePair, float> ignored;

    /// Restores the expired pairs and drops those with a destroyed collider.
    void Update() override;
};

} // namespace skarvel
