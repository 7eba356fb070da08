/*
 * Works out a UI rectangle from its anchors, pivot and size delta together with the parent's
 * rectangle, and moves the transform to match. Only the local position is stored; the anchored
 * position is that position minus the anchor reference. Setters that shift the reference therefore
 * read the anchored position first and write it back afterwards. Setters that can alter the size
 * also take the old size before the change and finish with NotifyIfResized.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    // Outside a rectangle parent the anchors have no area to span.
    if (auto* parent = dynamic_cast<const RectTransform*>(ParentUnchecked())) return parent->rect();
    return Rect();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // The reference lies between the anchors in proportion to the pivot. With x anchors 0 and 1,
    // pivot 0.25 and a parent starting at -100 with width 200, it is -100 + 200 * 0.25 = -50.
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.position() + parent.size() * anchor;
}

void RectTransform::KeepAnchoredPosition(const Vector2& anchored) {
    const Vector3 local = localPosition();
    const Vector2 at = AnchorReference() + anchored;
    set_localPosition({at.x, at.y, local.z});
}

void RectTransform::NotifyIfResized(const Vector2& before) {
    // An unchanged size ends the walk, so the recursion goes no deeper than the rectangles that
    // really changed.
    if (rect().size() == before) return;
    GameObject* object = OwnerUnchecked();
    if (!object) return;
    Lifecycle::NotifyRectChanged(*object);
    // Children stretched between their anchors change size with this rectangle.
    for (const auto& child : ChildObjects()) {
        auto* rectChild = dynamic_cast<RectTransform*>(&child->TransformUnchecked());
        // The child's rect() already uses the new parent size, so its old size is rebuilt from
        // before. With x anchors 0 to 1, size delta -20 and a parent going from 200 to 300 wide,
        // the child went from 180 to 280. Children whose anchors coincide depend on their size
        // delta alone and are skipped.
        if (rectChild && rectChild->anchorMin_ != rectChild->anchorMax_)
            rectChild->NotifyIfResized(before * (rectChild->anchorMax_ - rectChild->anchorMin_) + rectChild->sizeDelta_);
    }
}

Vector2 RectTransform::anchorMin() const {
    ThrowIfDead();
    return anchorMin_;
}

void RectTransform::set_anchorMin(const Vector2& value) {
    const Vector2 anchored = anchoredPosition();
    const Vector2 before = rect().size();
    anchorMin_ = value;
    KeepAnchoredPosition(anchored);
    NotifyIfResized(before);
}

Vector2 RectTransform::anchorMax() const {
    ThrowIfDead();
    return anchorMax_;
}

void RectTransform::set_anchorMax(const Vector2& value) {
    const Vector2 anchored = anchoredPosition();
    const Vector2 before = rect().size();
    anchorMax_ = value;
    KeepAnchoredPosition(anchored);
    NotifyIfResized(before);
}

Vector2 RectTransform::pivot() const {
    ThrowIfDead();
    return pivot_;
}

void RectTransform::set_pivot(const Vector2& value) {
    const Vector2 anchored = anchoredPosition();
    // The size does not depend on the pivot, so no resize check follows.
    pivot_ = value;
    KeepAnchoredPosition(anchored);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = localPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::set_anchoredPosition(const Vector2& value) {
    ThrowIfDead();
    KeepAnchoredPosition(value);
}

Vector2 RectTransform::sizeDelta() const {
    ThrowIfDead();
    return sizeDelta_;
}

void RectTransform::set_sizeDelta(const Vector2& value) {
    ThrowIfDead();
    const Vector2 before = rect().size();
    sizeDelta_ = value;
    // Unlike the other setters, this one writes no position, so it marks the change itself.
    MarkChanged();
    NotifyIfResized(before);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta() * pivot_; }

void RectTransform::set_offsetMin(const Vector2& value) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and anchored position 0, going from -50 to -30 gives offset 20, size 80 and position 10,
    // so the right edge stays at 50.
    const Vector2 offset = value - offsetMin();
    const Vector2 before = rect().size();
    sizeDelta_ = sizeDelta_ - offset;
    set_anchoredPosition(anchoredPosition() + offset * (Vector2(1.0f, 1.0f) - pivot_));
    NotifyIfResized(before);
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta() * (Vector2(1.0f, 1.0f) - pivot_); }

void RectTransform::set_offsetMax(const Vector2& value) {
    // Mirror case, where the lower-left corner stays. From the same start, going from 50 to 70
    // gives size 120 and position 10, so the left edge stays at -50.
    const Vector2 offset = value - offsetMax();
    const Vector2 before = rect().size();
    sizeDelta_ = sizeDelta_ + offset;
    set_anchoredPosition(anchoredPosition() + offset * pivot_);
    NotifyIfResized(before);
}

Rect RectTransform::rect() const {
    ThrowIfDead();
    const Rect parent = ParentRect();
    // A parent 400 wide with anchors 0.25 and 0.75 and size delta 10 gives width 210, starting at
    // -105 for pivot 0.5. Nothing clamps the result, so a negative size delta can make it
    // negative.
    const Vector2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_ * size, size);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    for (auto& corner : corners) corner = TransformPoint(corner);
}

void RectTransform::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Transform::CopyFieldsFrom(source, remap);
    // The fields are written directly, without the setters' position correction or resize notice.
    // A source of another type leaves them as they are.
    if (const auto* from = dynamic_cast<const RectTransform*>(&source)) {
        anchorMin_ = from->anchorMin_;
        anchorMax_ = from->anchorMax_;
        pivot_ = from->pivot_;
        sizeDelta_ = from->sizeDelta_;
    }
}

} // namespace engine
