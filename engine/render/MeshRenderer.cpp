/*
 * Takes a renderer's local bounds from the mesh of the MeshFilter on its object, keeping the
 * filter between calls.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflection/Registration.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentListChanges.h"
#include "engine/scene/GameObject.h"

namespace engine {

Bounds MeshRenderer::LocalBounds() const {
    if (!filter_ && searchedAt_ != ComponentListChanges()) {
        // Recorded before the search, so a failed one is not repeated until the change counter
        // moves.
        searchedAt_ = ComponentListChanges();
        filter_ = GetComponent<MeshFilter>();
    }
    if (!filter_) return Bounds();
    // Read on each call, so a mesh swapped on the filter counts at once.
    const auto mesh = filter_->sharedMesh();
    return mesh ? mesh->bounds() : Bounds();
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::MeshRenderer>("engine.MeshRenderer")
        .Base<engine::Renderer>();
}
