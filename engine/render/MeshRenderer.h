#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

/// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

protected:
    /// The filter's mesh bounds; a point at the origin without a mesh.
    Bounds LocalBounds() const override;

private:
    // Culling reads the bounds every frame: the filter found last, looked up again once it is gone.
    mutable Ref<MeshFilter> filter_;
};

} // namespace engine
