#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

/// Holds the mesh a MeshRenderer draws.
class MeshFilter : public Component {
public:
    MeshFilter() = default;

    /// The shared mesh asset.
    Ref<Mesh> sharedMesh() const;
    void set_sharedMesh(const Ref<Mesh>& value);
    /// The mesh, copied for this filter on first access (as the engine does).
    Ref<Mesh> mesh();
    void set_mesh(const Ref<Mesh>& value) { set_sharedMesh(value); }

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    Ref<Mesh> mesh_;
    bool instanced_ = false;
};

} // namespace engine
