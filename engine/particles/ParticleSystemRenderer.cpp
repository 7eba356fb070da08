/*
 * Measures the box that encloses a particle system's live particles in the space of the renderer's
 * own object, and registers the renderer type for reflection.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds ParticleSystemRenderer::LocalBounds() const {
    const auto system = GetComponent<ParticleSystem>();
    if (!system) return Bounds();
    const auto particles = system->LiveParticles();
    if (particles.empty()) return Bounds();
    // Particles live in their simulation space; the renderer's bounds start from its own.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix() * system->SimulationToWorld();
    Vector3 lo, hi;
    for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const Vector3 centre = toLocal.MultiplyPoint3x4(p.position);
        const Vector3 half = Vector3(p.startSize, p.startSize, p.startSize) * 0.5f;
        // The first particle sets both corners, so the starting values of lo and hi have no part
        // in the result. A single particle centred at x = 3 with startSize 2 gives lo.x = 2 and
        // hi.x = 4; later ones can only widen the box.
        lo = i == 0 ? centre - half : Vector3::Min(lo, centre - half);
        hi = i == 0 ? centre + half : Vector3::Max(hi, centre + half);
    }
    Bounds local;
    local.SetMinMax(lo, hi);
    return local;
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::ParticleSystemRenderer>("engine.ParticleSystemRenderer")
        .Base<engine::Renderer>();
}
