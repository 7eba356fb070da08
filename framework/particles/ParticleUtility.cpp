/*
 * Pairs the particle systems of two object trees by name and copies particles across.
 */
#include "framework/particles/ParticleUtility.h"

#include <vector>

#include "engine/lang/Exceptions.h"
#include "engine/particles/ParticleSystem.h"

namespace skarvel {

void ParticleUtility::CopyParticles(const engine::Ref<engine::GameObject>& source,
                                    const engine::Ref<engine::GameObject>& target) {
    if (!source) throw engine::ArgumentNullError("source");
    if (!target) throw engine::ArgumentNullError("target");
    // Fetched once, since each source system searches the same list.
    const auto targets = target->GetComponentsInChildren<engine::ParticleSystem>();
    for (const auto& from : source->GetComponentsInChildren<engine::ParticleSystem>()) {
        for (const auto& to : targets) {
            if (to->name() != from->name()) continue;
            std::vector<engine::Particle> particles(static_cast<size_t>(from->particleCount()));
            from->GetParticles(particles);
            to->SetParticles(particles);
            // Only the first match is written. Two sources of one name both write to that target,
            // and the later one's particles remain.
            break;
        }
    }
}

} // namespace skarvel
