/*
 * Sizes this element from its parent's size delta plus the margins when it starts, when its
 * rectangle's dimensions change and when it gets another parent. Each of these callbacks runs the
 * Graphic version first and then Fit. A margin changed from code shows at the next such event or
 * direct call to Fit.
 */
#include "core/ui/FitParentGraphic.h"

#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

void FitParentGraphic::Fit() {
    const auto parent = transform()->parent().As<engine::RectTransform>();
    if (!parent) return;
    const auto rect = rectTransform();
    if (!rect) return;
    rect->set_pivot({0.5f, 0.5f});
    rect->set_anchorMin({0.5f, 0.5f});
    rect->set_anchorMax({0.5f, 0.5f});
    rect->set_anchoredPosition({0.0f, 0.0f});
    // A parent size delta of 200 by 100 with margins of 20 and 10 gives 220 by 110; a margin is a
    // total per axis, not per side.
    rect->set_sizeDelta(parent->sizeDelta() + engine::Vector2(horizontalMargin, verticalMargin));
}

bool FitParentGraphic::Raycast(const engine::Vector2&, const engine::Ref<engine::Camera>&) const { return true; }

void FitParentGraphic::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }

void FitParentGraphic::Start() {
    Graphic::Start();
    Fit();
}

void FitParentGraphic::OnRectTransformDimensionsChange() {
    Graphic::OnRectTransformDimensionsChange();
    Fit();
}

void FitParentGraphic::OnTransformParentChanged() {
    Graphic::OnTransformParentChanged();
    Fit();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::FitParentGraphic>("skarvel.FitParentGraphic")
        .Base<engine::Graphic>()
        .Field("horizontalMargin", &skarvel::FitParentGraphic::horizontalMargin)
        .Field("verticalMargin", &skarvel::FitParentGraphic::verticalMargin);
}
