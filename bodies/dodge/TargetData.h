#pragma once
// What a dodge controller keeps of one body it watches.

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace skarvel {

struct TargetData {
    /// None for an ignored body.
    engine::Ref<engine::Rigidbody> rigidbody;
    /// The body's velocity (x, y) at the last update.
    engine::Vector2 velocity;
    /// The cap on the body's predicted speed.
    float maxSpeed = 0.0f;
    /// The body is not followed.
    bool ignored = false;
    /// The body was in sight at the last update.
    bool inSight = false;
    /// The body was in the last proximity result.
    bool seen = false;
};

/// The same record for a list that is searched by the body's transform.
struct TargetDataStruct : TargetData {
    engine::Ref<engine::Transform> transform;
};

} // namespace skarvel
