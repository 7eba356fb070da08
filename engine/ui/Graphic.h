#pragma once
// Base of everything the UI toolkit draws. A graphic builds its geometry in
// OnPopulateMesh when the canvases update after something made it dirty (its
// colour, its rectangle, its parent); the result is kept as the geometry that
// would be drawn.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic : public UIBehaviour {
public:
    /// The tint of the geometry.
    virtual Color color() const;
    virtual void set_color(const Color& value);
    /// Whether UI raycasts consider this graphic.
    bool raycastTarget() const;
    void set_raycastTarget(bool value);
    /// The material drawn with (the default UI material unless set).
    Ref<Material> material() const;
    void set_material(const Ref<Material>& value);
    /// The shared default UI material.
    static Ref<Material> defaultGraphicMaterial();
    /// The nearest canvas on this object or above, or null.
    Ref<Canvas> canvas() const;
    /// The object's RectTransform, or null.
    Ref<RectTransform> rectTransform() const;

    /// Whether a raycast at a screen point hits this graphic: it is active and no canvas group above blocks raycasts.
    virtual bool Raycast(const Vector2& screenPoint, const Ref<Camera>& eventCamera) const;

    /// Queues a geometry rebuild for the next canvas update.
    void SetVerticesDirty();
    /// Queues a layout and geometry rebuild.
    void SetAllDirty();
    /// Builds the geometry now.
    void Rebuild();
    /// The geometry of the last rebuild.
    const std::vector<UIVertex>& canvasVertices() const { return built_.vertices(); }
    const std::vector<int32_t>& canvasIndices() const { return built_.indices(); }
    /// How many rebuilds have run.
    int32_t rebuildCount() const { return rebuildCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

protected:
    Graphic() = default;
    /// Fills the geometry: by default one quad over the rectangle in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Ref<Material> material_;
    VertexHelper built_;
    int32_t rebuildCount_ = 0;
};

} // namespace engine
