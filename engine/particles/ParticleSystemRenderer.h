#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws the particles of the object's ParticleSystem; its bounds cover the live particles.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;

protected:
    /// The live particles (each as a cube of its size) in this object's space; a point at the origin without any.
    Bounds LocalBounds() const override;
};

} // namespace engine
