/*
 * Measures, fits and scrolls rectangles without keeping state between calls. The methods that take
 * transforms read four world corners, map them into a reference space or onto the screen, and take
 * the extent of the results. Scrolling builds on this: ScrollIntoView measures the child relative
 * to the viewport and has GetScrollPositionFor turn the distance into a share of the scrollable
 * length. DrawSprite uses FitAspect to place the whole sprite before it narrows the result to the
 * packed part.
 */
#include "core/math/RectUtil.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/console/Debug.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/lang/Exceptions.h"
#include "engine/ui/Canvas.h"

namespace skarvel {

using engine::Bounds;
using engine::Mathf;
using engine::Rect;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {
// Start value of the minimum searches, negated for the maximum ones, so that the first corner
// replaces both.
constexpr float kBig = std::numeric_limits<float>::max();

template <class T>
void RequireArgument(const Ref<T>& value) {
    if (!value) throw engine::NullReferenceError();
}
} // namespace

Rect RectUtil::Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(Mathf::Min(a.xMin(), b.xMin()), Mathf::Min(a.yMin(), b.yMin()),
                            Mathf::Max(a.xMax(), b.xMax()), Mathf::Max(a.yMax(), b.yMax()));
}

bool RectUtil::OverlapsCircle(const Rect& rect, const Vector2& center, float radius) {
    const Vector2 rectCenter = rect.center();
    const float dx = std::fabs(center.x - rectCenter.x);
    const float dy = std::fabs(center.y - rectCenter.y);
    const float halfWidth = rect.width() / 2.0f;
    const float halfHeight = rect.height() / 2.0f;
    if (dx > halfWidth + radius || dy > halfHeight + radius) return false;
    // Past the first test the centre is within radius of the rectangle on both axes, so lying
    // alongside an edge on either axis is enough for contact.
    if (dx < halfWidth || dy < halfHeight) return true;
    // Only the corner region is left: for a 4 by 2 rectangle and radius 1, a centre offset of
    // (2.8, 1.8) leaves (0.8, 0.8), and 1.28 > 1 means no contact.
    const float cornerX = dx - halfWidth;
    const float cornerY = dy - halfHeight;
    return cornerX * cornerX + cornerY * cornerY <= radius * radius;
}

Bounds RectUtil::GetRelativeBounds(const Ref<engine::RectTransform>& rect, const Ref<engine::Transform>& reference) {
    // This comes before the check of reference, so a null rectangle gives empty bounds even when
    // reference is null too.
    if (!rect) return Bounds();
    RequireArgument(reference);
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    const engine::Matrix4x4 toLocal = reference->worldToLocalMatrix();
    Vector3 min(kBig, kBig, kBig);
    Vector3 max = -min;
    // A rotation between the two spaces can make any corner the extreme one, so all four are
    // compared.
    for (const auto& corner : corners) {
        const Vector3 p = toLocal.MultiplyPoint3x4(corner);
        min = Vector3::Min(p, min);
        max = Vector3::Max(p, max);
    }
    // The bounds start as a point of no size at min and are then stretched to max.
    Bounds bounds(min, Vector3());
    bounds.Encapsulate(max);
    return bounds;
}

Rect RectUtil::GetScreenRect(const Ref<engine::RectTransform>& rect, const Ref<engine::Camera>& camera) {
    RequireArgument(rect);
    Ref<engine::Camera> eye = camera;
    bool screenSpace = false;
    // The canvas is looked up only when no camera was passed; with no canvas either, the error is
    // logged and a default Rect returned.
    if (!eye) {
        const auto canvas = rect->GetComponentInParent<engine::Canvas>();
        if (!canvas) {
            engine::Debug::LogError(engine::Box(rect->name() + kNoCanvasSuffix), rect);
            return Rect();
        }
        eye = canvas->worldCamera();
        // A canvas without a camera is drawn over the screen: its world units are pixels.
        screenSpace = !eye;
    }
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    Vector2 min(kBig, kBig);
    Vector2 max = -min;
    for (const auto& corner : corners) {
        // In the screen-space case eye is null, so the corner has to be used as it is.
        const Vector3 screen = screenSpace ? corner : eye->WorldToScreenPoint(corner);
        const Vector2 p(screen.x, screen.y);
        min = Vector2::Min(p, min);
        max = Vector2::Max(p, max);
    }
    return Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}

Ref<engine::RectTransform> RectUtil::ViewportOf(const Ref<engine::ScrollRect>& scroll) {
    RequireArgument(scroll);
    const auto viewport = scroll->viewport();
    // Without an assigned viewport the scroll view's own rectangle serves as one; callers still
    // check the result for null.
    return viewport ? viewport : scroll->transform().As<engine::RectTransform>();
}

float RectUtil::GetScrollPositionFor(const Ref<engine::ScrollRect>& scroll, int axis, float distance) {
    const auto viewport = ViewportOf(scroll);
    RequireArgument(viewport);
    const Rect viewRect = viewport->rect();
    const Bounds viewBounds(Vector3(viewRect.center().x, viewRect.center().y, 0.0f),
                            Vector3(viewRect.size().x, viewRect.size().y, 0.0f));
    const auto content = scroll->content();
    // Content is measured in the viewport's space, so its scale is included and the two sizes can
    // be subtracted.
    const Bounds contentBounds = content ? GetRelativeBounds(content, viewport) : Bounds();
    // Content 1000 long in a viewport of 200 leaves 800 to scroll, so a distance of 80 gives 0.1.
    return distance / (contentBounds.size()[axis] - viewBounds.size()[axis]);
}

void RectUtil::ScrollIntoView(const Ref<engine::ScrollRect>& scroll, const Ref<engine::RectTransform>& child) {
    const auto viewport = ViewportOf(scroll);
    RequireArgument(viewport);
    const Bounds childBounds = GetRelativeBounds(child, viewport);
    // Positive when the child's centre is below the viewport's, which lowers the scroll position:
    // with 800 to scroll, d = 80 takes 0.5 to 0.4.
    const float d = viewport->rect().center().y - childBounds.center().y;
    scroll->set_verticalNormalizedPosition(
        Mathf::Clamp01(scroll->verticalNormalizedPosition() - GetScrollPositionFor(scroll, 1, d)));
}

Rect RectUtil::FitAspect(const Rect& r, float aspect) {
    Rect fitted = r;
    // A 200 by 100 rectangle with aspect 1 keeps its height, becomes 100 wide and moves 50 along
    // x; with aspect 4 it keeps its width, becomes 50 high and moves 25 along y.
    if (aspect < r.width() / r.height()) {
        const float width = r.height() * aspect;
        fitted.set_x(r.x() + (r.width() - width) * 0.5f);
        fitted.set_width(width);
    } else {
        const float height = r.width() / aspect;
        fitted.set_y(r.y() + (r.height() - height) * 0.5f);
        fitted.set_height(height);
    }
    return fitted;
}

Rect RectUtil::FitScaled(bool fitHeight, const Rect& r, float aspect, float scaleX, float scaleY) {
    if (r.width() <= 0.0f || r.height() <= 0.0f) return r;
    // Both scales are divisors below, so zero and negative values are replaced by a tiny positive
    // one.
    if (scaleX <= 0.0f) scaleX = 0.0001f;
    if (scaleY <= 0.0f) scaleY = 0.0001f;
    // The aspect the content has once the scales are applied; this, not the plain aspect, is
    // compared with the rectangle. With fitHeight the height is filled even if the width then
    // overflows.
    const float a = scaleX * aspect / scaleY;
    float width;
    float height;
    if (fitHeight || !(a > r.width() / r.height())) {
        height = r.height();
        width = a * r.height();
    } else {
        width = r.width();
        height = r.width() / a;
    }
    // Dividing by the scales gives the size before scaling: for 200 by 100, aspect 1 and scales 2
    // and 1, the fitted 200 by 100 becomes 100 by 100, which fills the rectangle once drawn at
    // those scales.
    width /= scaleX;
    height /= scaleY;
    return Rect(r.x() - (width - r.width()) / 2.0f, r.y() - (height - r.height()) / 2.0f, width, height);
}

void RectUtil::DrawSprite(const Ref<engine::Sprite>& sprite, const Rect& rect) {
    RequireArgument(sprite);
    const auto texture = sprite->texture();
    RequireArgument(texture);
    const Rect packed = sprite->textureRect();
    const auto textureWidth = static_cast<float>(texture->width());
    const auto textureHeight = static_cast<float>(texture->height());
    // Texture coordinates are fractions of the texture, so the packed pixel rectangle is divided
    // by the texture's size.
    const Rect coords(packed.x() / textureWidth, packed.y() / textureHeight, packed.width() / textureWidth,
                      packed.height() / textureHeight);
    const Rect full = sprite->rect();
    Rect fitted = FitAspect(rect, full.width() / full.height());
    // GUI units per sprite pixel, taken from the full sprite so that trimmed borders keep their
    // share of the space.
    const float s = fitted.width() / full.width();
    const Vector2 offset = sprite->textureRectOffset();
    // GUI rectangles grow downwards while sprite offsets grow upwards.
    fitted.set_x(fitted.x() + s * offset.x);
    // Needs the full fitted height, so it must run before set_height. A 100 by 100 sprite drawn at
    // 200 by 200 has s = 2; a packed height of 60 at offset 20 starts 200 - 2 * 80 = 40 below the
    // top.
    fitted.set_y(fitted.y() + fitted.height() - s * (offset.y + packed.height()));
    fitted.set_width(s * packed.width());
    fitted.set_height(s * packed.height());
    engine::GUI::DrawTextureWithTexCoords(fitted, texture, coords);
}

Vector2 RectUtil::RandomPointInRect(const Rect& rect) {
    const float x = engine::Random::Range(rect.xMin(), rect.xMax());
    const float y = engine::Random::Range(rect.yMin(), rect.yMax());
    return {x, y};
}

} // namespace skarvel
