#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// One vertex of UI geometry.
struct UIVertex {
    Vector3 position;                         ///< in the graphic's local space
    Vector3 normal{0.0f, 0.0f, -1.0f};        ///< facing the viewer
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f}; ///< along x
    Color32 color{255, 255, 255, 255};        ///< vertex colour
    Vector2 uv0;                              ///< texture coordinates
    Vector2 uv1;
    Vector2 uv2;
    Vector2 uv3;
};

} // namespace engine
