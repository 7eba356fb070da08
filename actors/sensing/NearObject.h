#pragma once
// One object a proximity scan found, and the standing query it answers.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/lang/Delegate.h"
#include "engine/object/Ref.h"
#include "engine/scene/Transform.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

struct NearObject {
    /// Squared distance from the actor's position to the hit's collider bounds (0 inside).
    float SqrDistance = 0.0f;
    /// The hit's body object.
    engine::Ref<engine::Transform> transform;
    /// The body's tag set, as the tag cache holds it.
    const TagSet* Tags = nullptr;
};

/// A query's answer: the hits, nearest first, valid during the call (a callback that keeps hits copies them).
using ProximityCallback = engine::Delegate<void(std::span<const NearObject> hits)>;

struct ProximityRequest {
    float Radius = 0.0f;
    float RadiusSq = 0.0f;
    ProximityCallback Callback;
    /// Tags or object-group names; shared, as the caller's array is.
    std::shared_ptr<const std::vector<std::string>> identities;
    /// An empty result has been delivered and no non-empty one since.
    bool EmptyNotified = false;
};

} // namespace skarvel
