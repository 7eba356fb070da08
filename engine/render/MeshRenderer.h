#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

protected:
    /// The filter's mesh bounds; a point at the origin without a mesh.
    Bounds LocalBounds() const override;
};

} // namespace engine
