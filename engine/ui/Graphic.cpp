/*
 * Turns changes of colour, material, rectangle, parent or enabled state into a deferred rebuild of
 * the geometry. They all go through SetVerticesDirty, which queues the graphic in
 * CanvasUpdateRegistry; the registry's update then calls Rebuild, which lets OnPopulateMesh fill
 * the vertices. Several changes before one update therefore cost a single rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RemapTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

Color Graphic::color() const {
    ThrowIfDead();
    return color_;
}

void Graphic::set_color(const Color& value) {
    ThrowIfDead();
    if (color_ == value) return;
    color_ = value;
    SetVerticesDirty();
}

bool Graphic::raycastTarget() const {
    ThrowIfDead();
    return raycastTarget_;
}
void Graphic::set_raycastTarget(bool value) {
    ThrowIfDead();
    raycastTarget_ = value;
}

Ref<Material> Graphic::defaultGraphicMaterial() {
    // Assets end with the session, and so does this handle's object; a new session makes a new one.
    static Ref<Material> shared;
    if (!shared) shared = Material::Create(Shader::Find("UI/Default"));
    return shared;
}

Ref<Material> Graphic::material() const {
    ThrowIfDead();
    // An unset material is filled in on first read and kept, which needs the const_cast. Setting
    // null thus brings the default back at the next read.
    if (!material_) const_cast<Graphic*>(this)->material_ = defaultGraphicMaterial();
    return material_;
}
void Graphic::set_material(const Ref<Material>& value) {
    ThrowIfDead();
    material_ = value;
    SetVerticesDirty();
}

Ref<Canvas> Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Ref<RectTransform> Graphic::rectTransform() const { return transform().As<RectTransform>(); }

// The answer rests on active state and canvas groups alone; neither the point, the camera nor
// raycastTarget_ is looked at here.
bool Graphic::Raycast(const Vector2&, const Ref<Camera>&) const {
    if (!isActiveAndEnabled()) return false;
    for (Transform* at = &*transform(); at; at = at->ParentUnchecked()) {
        GameObject* object = at->OwnerUnchecked();
        if (!object) break;
        bool ignoreParents = false;
        for (const auto& group : object->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->blocksRaycasts()) return false;
            ignoreParents = ignoreParents || group->ignoreParentGroups();
        }
        // Stops only after every group on this object was checked, so a blocking group beside an
        // ignoring one still counts.
        if (ignoreParents) break;
    }
    return true;
}

void Graphic::SetVerticesDirty() {
    if (IsActive()) CanvasUpdateRegistry::Get().MarkDirty(*this);
}

void Graphic::SetAllDirty() { SetVerticesDirty(); }

void Graphic::Rebuild() {
    ThrowIfDead();
    VertexHelper vh;
    OnPopulateMesh(vh);
    // Filling a local helper first keeps the previous geometry intact if OnPopulateMesh throws.
    built_ = std::move(vh);
    ++rebuildCount_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const auto rect = rectTransform();
    if (!rect) return;
    const Rect r = rect->rect();
    // Goes through the virtual color(), so an override decides the tint.
    const Color32 tint(color());
    // Corners run clockwise from the bottom left, and the two triangles share the diagonal from
    // corner 0 to corner 2.
    vh.AddVert({r.xMin(), r.yMin(), 0.0f}, tint, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0.0f}, tint, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0.0f}, tint, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0.0f}, tint, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

void Graphic::OnTransformParentChanged() { SetAllDirty(); }

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable() { built_.Clear(); }

void Graphic::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    UIBehaviour::CopyFieldsFrom(source, remap);
    // Built geometry and the rebuild count are not copied; the copy gets its own when it is
    // rebuilt.
    if (const auto* from = dynamic_cast<const Graphic*>(&source)) {
        color_ = from->color_;
        raycastTarget_ = from->raycastTarget_;
        material_ = from->material_;
    }
}

} // namespace engine
