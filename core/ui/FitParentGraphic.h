#pragma once
// An invisible UI element that catches every raycast over its rectangle and keeps
// itself centred on its parent with the parent's size plus a margin.

#include "engine/ui/Graphic.h"

namespace skarvel {

class FitParentGraphic : public engine::Graphic {
public:
    FitParentGraphic() = default;

    float horizontalMargin = 0.0f;  ///< added to the parent's width (size-delta units)
    float verticalMargin = 0.0f;    ///< added to the parent's height

    /// Centres the element on a RectTransform parent with the parent's size delta plus the margins.
    void Fit();
    /// True for every point and camera.
    bool Raycast(const engine::Vector2& screenPoint, const engine::Ref<engine::Camera>& eventCamera) const override;

    void Start() override;

protected:
    /// No geometry: nothing is drawn.
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
};

} // namespace skarvel
