#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/content/ComponentType.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
[[maybe_unused]] const bool registered = [] {
    ComponentTypes::Register<MeshFilter>("engine.MeshFilter");
    ComponentTypes::Register<MeshRenderer>("engine.MeshRenderer");
    return true;
}();
} // namespace

Bounds MeshRenderer::LocalBounds() const {
    const auto filter = GetComponent<MeshFilter>();
    if (!filter) return Bounds();
    const auto mesh = filter->sharedMesh();
    return mesh ? mesh->bounds() : Bounds();
}

} // namespace engine
