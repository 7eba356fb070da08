#pragma once
// What the GL facade keeps within one frame: the matrix stack, the open batch, the
// current vertex colour, texture coordinate and material, and the recorded batches.

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/GL.h"

namespace engine {

class Material;

struct GlMatrices {
    Matrix4x4 projection = Matrix4x4::identity();
    Matrix4x4 modelview = Matrix4x4::identity();
    GlSpace space = GlSpace::Camera;
};

struct GlState {
    GlMatrices current;
    std::vector<GlMatrices> stack;
    std::optional<GlBatch> open;
    Color color = Color::white();
    Vector3 uv;
    Ref<Material> material;
    int32_t pass = 0;
    std::vector<GlBatch> batches;
};

} // namespace engine
