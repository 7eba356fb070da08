#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace skarvel {

struct RectUtil {
    /// The smallest rectangle holding both.
    static engine::Rect Union(const engine::Rect& a, const engine::Rect& b);
    /// Whether a circle touches the rectangle (the boundary counts).
    static bool OverlapsCircle(const engine::Rect& rect, const engine::Vector2& center, float radius);
};

} // namespace skarvel
