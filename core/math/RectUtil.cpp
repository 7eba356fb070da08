#include "core/math/RectUtil.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace skarvel {

using engine::Mathf;

engine::Rect RectUtil::Union(const engine::Rect& a, const engine::Rect& b) {
    return engine::Rect::MinMaxRect(Mathf::Min(a.xMin(), b.xMin()), Mathf::Min(a.yMin(), b.yMin()),
                                    Mathf::Max(a.xMax(), b.xMax()), Mathf::Max(a.yMax(), b.yMax()));
}

bool RectUtil::OverlapsCircle(const engine::Rect& rect, const engine::Vector2& center, float radius) {
    const engine::Vector2 rectCenter = rect.center();
    const float dx = std::fabs(center.x - rectCenter.x);
    const float dy = std::fabs(center.y - rectCenter.y);
    const float halfWidth = rect.width() / 2.0f;
    const float halfHeight = rect.height() / 2.0f;
    if (dx > halfWidth + radius || dy > halfHeight + radius) return false;
    if (dx < halfWidth || dy < halfHeight) return true;
    const float cornerX = dx - halfWidth;
    const float cornerY = dy - halfHeight;
    return cornerX * cornerX + cornerY * cornerY <= radius * radius;
}

} // namespace skarvel
