#pragma once
// The hidden component that remembers every timed ignore with its expiry (in the
// clock of Time.time) and switches collision back on once the time has passed or
// drops the pair once a collider is gone. Owners may also hold a pair off: it
// comes back only once neither a pause nor a holder is left.

#include <vector>

#include "core/physics/IgnorePair.h"
#include "engine/collections/Dictionary.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CollisionIgnoreRestorer : public engine::MonoBehaviour {
public:
    /// Ignored pairs and their expiry times.
    engine::Dictionary<IgnorePair, float> ignored;
    /// Pairs held off by owners, with their owners; a pair stays off while any holder remains.
    engine::Dictionary<IgnorePair, std::vector<const void*>> held;

    /// Whether an owner holds the pair off.
    bool IsHeld(const IgnorePair& pair) const { return held.ContainsKey(pair); }

    /// Restores the expired pairs and drops those with a destroyed collider.
    void Update() override;
};

} // namespace skarvel
