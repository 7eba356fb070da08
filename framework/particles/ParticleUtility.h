#pragma once

#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// Particle helpers.
class ParticleUtility {
public:
    ParticleUtility() = delete;

    /// Copies the live particles of each particle system under source (active objects) to the first
    /// same-named system under target, replacing its particles; systems without a namesake are skipped.
    /// ArgumentNullError when either object is absent.
    static void CopyParticles(const engine::Ref<engine::GameObject>& source, const engine::Ref<engine::GameObject>& target);
};

} // namespace skarvel
