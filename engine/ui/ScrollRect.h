#pragma once
// A scroll view: content that moves inside a viewport. The normalised positions
// go from 0 (content at its left or bottom end) to 1 (right or top end) and are
// computed from the bounds of both rectangles in the viewport's space.

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour {
public:
    ScrollRect() = default;

    /// The moving content.
    Ref<RectTransform> content() const;
    void set_content(const Ref<RectTransform>& value);
    /// The visible window (the scroll view's own rectangle when null).
    Ref<RectTransform> viewport() const;
    void set_viewport(const Ref<RectTransform>& value);
    /// Whether the content scrolls sideways and up and down.
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool value) { vertical_ = value; }

    /// Both normalised positions.
    Vector2 normalizedPosition() const;
    void set_normalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return GetNormalizedPosition(0); }
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return GetNormalizedPosition(1); }
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    Ref<RectTransform> ViewRect() const;
    void Bounds2(Bounds& view, Bounds& content) const;
    float GetNormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
};

} // namespace engine
