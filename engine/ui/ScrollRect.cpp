/*
 * Converts between the content's position and normalised scroll values. Reading and writing both
 * start from Bounds2, which expresses view and content as boxes in the view's local space, and
 * then compare their lower edges along one axis. Nothing is cached, so each call sees the current
 * rectangles. The horizontal and vertical flags do not restrict these calculations.
 */
#include "engine/ui/ScrollRect.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RemapTable.h"

namespace engine {

Ref<RectTransform> ScrollRect::content() const {
    ThrowIfDead();
    // A handle whose object is gone is returned as an empty one.
    return content_ ? content_ : Ref<RectTransform>();
}
void ScrollRect::set_content(const Ref<RectTransform>& value) {
    ThrowIfDead();
    content_ = value;
}
Ref<RectTransform> ScrollRect::viewport() const {
    ThrowIfDead();
    return viewport_ ? viewport_ : Ref<RectTransform>();
}
void ScrollRect::set_viewport(const Ref<RectTransform>& value) {
    ThrowIfDead();
    viewport_ = value;
}

Ref<RectTransform> ScrollRect::ViewRect() const {
    if (viewport_) return viewport_;
    return transform().As<RectTransform>();
}

void ScrollRect::Bounds2(Bounds& view, Bounds& content) const {
    const auto viewRect = ViewRect();
    const Rect r = viewRect ? viewRect->rect() : Rect();
    view = Bounds(Vector3(r.center().x, r.center().y, 0.0f), Vector3(r.size().x, r.size().y, 0.0f));
    content = Bounds();
    if (!content_ || !viewRect) return;
    std::array<Vector3, 4> corners;
    content_->GetWorldCorners(corners);
    const Matrix4x4 toView = viewRect->worldToLocalMatrix();
    const float big = std::numeric_limits<float>::max();
    // Starting from the opposite extremes makes the first corner replace both values. Taking all
    // four corners also covers rotated content, whose upright enclosing box is used.
    Vector3 min(big, big, big), max(-big, -big, -big);
    for (const auto& corner : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(corner);
        min = Vector3::Min(p, min);
        max = Vector3::Max(p, max);
    }
    content = Bounds(min, Vector3());
    content.Encapsulate(max);
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector3 size = content.size();
    Vector3 center = content.center();
    const Vector2 pivot = content_->pivot();
    const Vector3 excess = view.size() - size;
    // Pads the content around its pivot. With a view 100 wide and content from -50 to 10 with
    // pivot 0, the excess is 40, the centre moves from -20 to 0 and the box becomes -50 to 50: the
    // left edge stays put.
    if (excess.x > 0) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.size().y;
    }
    content = Bounds(center, size);
}

float ScrollRect::GetNormalizedPosition(int axis) const {
    ThrowIfDead();
    Bounds view, content;
    Bounds2(view, content);
    const float hidden = content.size()[axis] - view.size()[axis];
    // With nothing hidden there is no length to divide by, so the result is just one end or the
    // other, depending on which side the content lies.
    if (hidden <= 0.0f) return view.min()[axis] > content.min()[axis] ? 1.0f : 0.0f;
    // For a view from -50 to 50 and content from -150 to 150, 200 is hidden and the result is 100
    // / 200 = 0.5.
    return (view.min()[axis] - content.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    ThrowIfDead();
    if (!content_) return;
    Bounds view, content;
    Bounds2(view, content);
    const float hidden = content.size()[axis] - view.size()[axis];
    // With those same boxes, value 0.25 puts the content's lower edge at -50 - 0.25 * 200 = -100,
    // which moves it up by 50. The value is not clamped, so one outside 0..1 moves the content
    // past its end.
    const float contentMin = view.min()[axis] - value * hidden;
    Vector3 local = content_->localPosition();
    // The offset is measured in view space but added to a local position, so the content's parent
    // must share the view's axes and scale.
    const float moved = local[axis] + contentMin - content.min()[axis];
    // Moves of 0.01 or less are skipped, which spares a transform write for rounding noise.
    if (std::abs(local[axis] - moved) > 0.01f) {
        local[axis] = moved;
        content_->set_localPosition(local);
    }
}

Vector2 ScrollRect::normalizedPosition() const { return {GetNormalizedPosition(0), GetNormalizedPosition(1)}; }

void ScrollRect::set_normalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    UIBehaviour::CopyFieldsFrom(source, remap);
    if (const auto* from = dynamic_cast<const ScrollRect*>(&source)) {
        // Both handles refer to scene objects, so they go through remap instead of being copied as
        // they are.
        content_ = remap.Map(from->content_);
        viewport_ = remap.Map(from->viewport_);
        horizontal_ = from->horizontal_;
        vertical_ = from->vertical_;
    }
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::ScrollRect>("engine.ScrollRect")
        .Base<engine::UIBehaviour>()
        .StoredProperty("content", &engine::ScrollRect::content, &engine::ScrollRect::set_content)
        .StoredProperty("viewport", &engine::ScrollRect::viewport, &engine::ScrollRect::set_viewport)
        .StoredProperty("horizontal", &engine::ScrollRect::horizontal, &engine::ScrollRect::set_horizontal)
        .StoredProperty("vertical", &engine::ScrollRect::vertical, &engine::ScrollRect::set_vertical);
}
