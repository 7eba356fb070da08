#pragma once
// A scene marker that forbids repositioning to one side of it.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class PointMarker : public engine::MonoBehaviour {
public:
    /// The forbidden side: -1 left of the marker, 1 right of it and its own x, else none.
    int32_t Side = -1;
    /// Applies only while the actor holds the primary key object.
    bool OnlyWhileHolding = false;

    bool Allows(bool holding, const engine::Vector3& position) const;
};

} // namespace skarvel
