/*
 * Holds a mesh reference and a flag telling whether that mesh is this filter's own copy.
 * sharedMesh() returns the reference as it is, while mesh() first swaps a shared mesh for a copy.
 */
#include "engine/render/MeshFilter.h"

#include "engine/reflection/Registration.h"

namespace engine {

Ref<Mesh> MeshFilter::sharedMesh() const {
    ThrowIfDead();
    return mesh_ ? mesh_ : Ref<Mesh>();
}

void MeshFilter::set_sharedMesh(const Ref<Mesh>& value) {
    ThrowIfDead();
    mesh_ = value;
    // The next mesh() call therefore copies the new mesh, even one given through set_mesh.
    instanced_ = false;
}

Ref<Mesh> MeshFilter::mesh() {
    ThrowIfDead();
    if (!mesh_) {
        // A filter without a mesh gets an empty one of its own.
        mesh_ = Mesh::Create();
        instanced_ = true;
    } else if (!instanced_) {
        const auto source = mesh_;
        mesh_ = Mesh::Create(source);
        // "Cube" becomes "Cube Instance"; later calls return this same copy.
        mesh_->set_name(source->name() + " Instance");
        instanced_ = true;
    }
    return mesh_;
}

void MeshFilter::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Component::CopyFieldsFrom(source, remap);
    if (const auto* from = dynamic_cast<const MeshFilter*>(&source)) {
        mesh_ = from->mesh_;
        // The copied filter shares the source's mesh until its own first mesh() call.
        instanced_ = false;
    }
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::MeshFilter>("engine.MeshFilter").Base<engine::Component>();
}
