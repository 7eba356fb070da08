#pragma once

#include <cstdint>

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
    // Culling reads the bounds every frame: the filter found last, looked up again once it is gone,
    // and without one, only after some component list changed.
    mutable Ref<MeshFilter> filter_;
    mutable uint64_t searchedAt_ = ~uint64_t{0};
};

} // namespace engine
