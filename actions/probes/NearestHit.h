#pragma once
// The nearest hit of a ray through a fixed buffer, so probes that cast on every
// physics step allocate nothing.

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace skarvel {

/// Hits past the buffer's size are not seen; a probe ray that crosses this many colliders is no probe.
inline bool NearestHit(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance,
                       int32_t layerMask, engine::RaycastHit& nearest) {
    std::array<engine::RaycastHit, 16> hits;
    const int32_t count = engine::Physics::RaycastNonAlloc(origin, direction, hits, maxDistance, layerMask);
    if (count <= 0) return false;
    int32_t best = 0;
    for (int32_t i = 1; i < count; ++i)
        if (hits[i].distance() < hits[best].distance()) best = i;
    nearest = hits[best];
    return true;
}

} // namespace skarvel
