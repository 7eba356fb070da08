#pragma once
// How GameObjectUtil::Explode breaks a hierarchy apart: the explosion, what fragments
// get, and when (and by whom) they are removed again.

#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class ExplodeOptions {
public:
    /// World position of the explosion.
    engine::Vector3 position;
    /// Explosion force.
    float force = 0.0f;
    /// Explosion radius.
    float radius = 0.0f;
    /// Upwards modifier of the explosion force.
    float upwardsModifier = 0.0f;
    /// How the force is applied.
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    /// Fragments are processed only when set.
    bool addRigidbodies = true;
    /// Gives a box collider to fragments that have no collider.
    bool addColliders = true;
    /// Layer given to each fragment; negative keeps the layer.
    int32_t layer = -1;
    /// When present and false for the root, nothing happens.
    std::function<bool(const engine::Ref<engine::Transform>&)> filter;
    /// Seconds before the fragments are destroyed; infinity keeps them.
    float destroyDelay = 5.0f;
    /// Runs the removal routine; without one the fragments stay.
    engine::Ref<engine::MonoBehaviour> host;
};

} // namespace skarvel
