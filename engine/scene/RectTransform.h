#pragma once
// A transform with a rectangle for UI layout: anchors in the parent's rectangle, a
// pivot, the pivot's position relative to the anchors, and the size relative to
// the anchors' distance. The local position stays the stored pose; the anchored
// position is derived from it.

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() = default;

    /// Lower-left anchor, normalised in the parent's rectangle.
    Vector2 anchorMin() const;
    void set_anchorMin(const Vector2& value);
    /// Upper-right anchor, normalised in the parent's rectangle.
    Vector2 anchorMax() const;
    void set_anchorMax(const Vector2& value);
    /// The point the rectangle turns and scales about, normalised in the rectangle.
    Vector2 pivot() const;
    void set_pivot(const Vector2& value);
    /// The pivot's position relative to the anchor reference point.
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(const Vector2& value);
    /// The size beyond the distance between the anchors.
    Vector2 sizeDelta() const;
    void set_sizeDelta(const Vector2& value);
    /// The lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    void set_offsetMin(const Vector2& value);
    /// The upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    void set_offsetMax(const Vector2& value);
    /// The rectangle in local space (its origin is the pivot).
    Rect rect() const;
    /// The corners in local space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    /// The corners in world space, in the same order.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void KeepAnchoredPosition(const Vector2& anchored);
    /// Tells this object (and stretched children) when the rectangle's size is no longer before.
    void NotifyIfResized(const Vector2& before);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

} // namespace engine
