#pragma once
// Rectangle helpers of the user interface: bounds of rectangle transforms in
// another space and on the screen, scroll amounts and scrolling into view,
// aspect fitting, drawing sprites in the immediate-mode GUI, random points.

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace skarvel {

struct RectUtil {
    /// The text after the rectangle's name in the missing-canvas error of GetScreenRect.
    static constexpr const char* kNoCanvasSuffix = " has no canvas above it to take a camera from.";

    /// The smallest rectangle holding both.
    static engine::Rect Union(const engine::Rect& a, const engine::Rect& b);
    /// Whether a circle touches the rectangle (the boundary counts).
    static bool OverlapsCircle(const engine::Rect& rect, const engine::Vector2& center, float radius);

    /// The bounds of the rectangle's world corners in reference's local space; empty for a null rectangle.
    static engine::Bounds GetRelativeBounds(const engine::Ref<engine::RectTransform>& rect,
                                            const engine::Ref<engine::Transform>& reference);
    /// The screen rectangle in pixels covering the corners, seen by camera (the canvas's camera when null).
    static engine::Rect GetScreenRect(const engine::Ref<engine::RectTransform>& rect,
                                      const engine::Ref<engine::Camera>& camera);
    /// The change of normalised scroll position that moves the content distance along axis (0 x, 1 y, 2 z).
    static float GetScrollPositionFor(const engine::Ref<engine::ScrollRect>& scroll, int axis, float distance);
    /// Scrolls vertically so that the child's centre comes to the viewport's centre as far as the content allows.
    static void ScrollIntoView(const engine::Ref<engine::ScrollRect>& scroll,
                               const engine::Ref<engine::RectTransform>& child);
    /// The largest rectangle of the aspect (width / height) centred in r.
    static engine::Rect FitAspect(const engine::Rect& r, float aspect);
    /// A centred rectangle for content of the aspect drawn at the scales.
    static engine::Rect FitScaled(bool fitHeight, const engine::Rect& r, float aspect, float scaleX, float scaleY);
    /// Draws the sprite into a GUI rectangle keeping its aspect.
    static void DrawSprite(const engine::Ref<engine::Sprite>& sprite, const engine::Rect& rect);
    /// A random point in the rectangle (x first, then y).
    static engine::Vector2 RandomPointInRect(const engine::Rect& rect);

private:
    static engine::Ref<engine::RectTransform> ViewportOf(const engine::Ref<engine::ScrollRect>& scroll);
};

} // namespace skarvel
