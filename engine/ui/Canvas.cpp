/*
 * Holds a canvas's render settings, finds its place among nested canvases and fits a root canvas's
 * rectangle to the screen or to a camera's view. Accessors check that the object is alive before
 * touching a field. Enabling and disabling add the canvas to and remove it from
 * CanvasUpdateRegistry, the same registry that ForceUpdateCanvases runs. UpdateRootRect combines
 * the stored mode, scale factor, camera and plane distance into the transform, so setting one of
 * those fields moves nothing until it is called.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RemapTable.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::Get().Update(); }

RenderMode Canvas::renderMode() const {
    ThrowIfDead();
    return renderMode_;
}
void Canvas::set_renderMode(RenderMode value) {
    ThrowIfDead();
    renderMode_ = value;
}
Ref<Camera> Canvas::worldCamera() const {
    ThrowIfDead();
    // A stored reference that tests false is handed out as a plain empty one.
    return worldCamera_ ? worldCamera_ : Ref<Camera>();
}
void Canvas::set_worldCamera(const Ref<Camera>& value) {
    ThrowIfDead();
    worldCamera_ = value;
}
float Canvas::scaleFactor() const {
    ThrowIfDead();
    return scaleFactor_;
}
void Canvas::set_scaleFactor(float value) {
    ThrowIfDead();
    // The engine keeps the factor positive.
    scaleFactor_ = value > 0.0f ? value : 0.0001f;
}
float Canvas::planeDistance() const {
    ThrowIfDead();
    return planeDistance_;
}
void Canvas::set_planeDistance(float value) {
    ThrowIfDead();
    planeDistance_ = value;
}
float Canvas::referencePixelsPerUnit() const {
    ThrowIfDead();
    return referencePixelsPerUnit_;
}
void Canvas::set_referencePixelsPerUnit(float value) {
    ThrowIfDead();
    referencePixelsPerUnit_ = value;
}
int32_t Canvas::sortingOrder() const {
    ThrowIfDead();
    return sortingOrder_;
}
void Canvas::set_sortingOrder(int32_t value) {
    ThrowIfDead();
    sortingOrder_ = value;
}

// Any active ancestor object with a Canvas makes this one nested. Canvases on inactive ancestors
// are passed over, and the walk goes on above them.
bool Canvas::isRootCanvas() const {
    ThrowIfDead();
    for (Transform* at = transform()->ParentUnchecked(); at; at = at->ParentUnchecked()) {
        GameObject* object = at->OwnerUnchecked();
        if (object && object->ActiveInHierarchyUnchecked() && object->GetComponent<Canvas>()) return false;
    }
    return true;
}

Ref<Canvas> Canvas::rootCanvas() const {
    ThrowIfDead();
    Ref<Canvas> root(const_cast<Canvas*>(this));
    for (Transform* at = transform()->ParentUnchecked(); at; at = at->ParentUnchecked()) {
        GameObject* object = at->OwnerUnchecked();
        if (!object || !object->ActiveInHierarchyUnchecked()) continue;
        // Keeps overwriting on the way up, so the topmost canvas wins: for A > B > C, all active,
        // C reports A. With none above, the canvas is its own root.
        if (auto canvas = object->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

void Canvas::UpdateRootRect() {
    ThrowIfDead();
    auto rect = transform().As<RectTransform>();
    // World-space canvases keep the rectangle they were given, and without a RectTransform there
    // is nothing to size.
    if (!rect || renderMode_ == RenderMode::WorldSpace) return;
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    // Both anchors sit at one point, so sizeDelta below is the full size and doesn't stretch with
    // a parent.
    rect->set_anchorMin(Vector2());
    rect->set_anchorMax(Vector2());
    rect->set_pivot({0.5f, 0.5f});
    // The size is in canvas units: a 1920 x 1080 screen at factor 2 gives 960 x 540.
    // set_scaleFactor stores no zero or negative factor, which this division relies on.
    rect->set_sizeDelta({width / scaleFactor_, height / scaleFactor_});
    const Ref<Camera> camera = worldCamera();
    if (renderMode_ == RenderMode::ScreenSpaceCamera && camera) {
        // In front of the camera, scaled so that the canvas fills its view at the plane distance.
        const auto eye = camera->transform();
        // An orthographic view has the same height at every distance; a perspective one grows with
        // it. A 90 degree field of view at distance 100 gives 2 * tan(45°) * 100 = 200.
        const float viewHeight = camera->orthographic()
                                     ? 2.0f * camera->orthographicSize()
                                     : 2.0f * Mathf::Tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad) * planeDistance_;
        // World units per canvas unit: a view height of 200 over a canvas height of 540 gives
        // about 0.37. It uses the sizeDelta set above, so the size has to come first.
        const float scale = viewHeight / rect->sizeDelta().y;
        rect->set_rotation(eye->rotation());
        rect->set_position(eye->position() + eye->forward() * planeDistance_);
        rect->set_localScale({scale, scale, scale});
        return;
    }
    // Reached in overlay mode, and also in camera mode while no camera is set. One world unit is
    // one pixel: the 960 x 540 canvas scaled by 2 covers 1920 x 1080, centred at (960, 540).
    rect->set_rotation(Quaternion::identity());
    rect->set_position({width * 0.5f, height * 0.5f, 0.0f});
    rect->set_localScale({scaleFactor_, scaleFactor_, scaleFactor_});
}

void Canvas::OnEngineEnable() { CanvasUpdateRegistry::Get().Add(*this); }
void Canvas::OnEngineDisable() { CanvasUpdateRegistry::Get().Remove(*this); }

void Canvas::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Behaviour::CopyFieldsFrom(source, remap);
    // A source of another type leaves the canvas fields as they are; the base class has already
    // copied its share.
    if (const auto* from = dynamic_cast<const Canvas*>(&source)) {
        renderMode_ = from->renderMode_;
        // The camera is a reference to another object, so it goes through the remap table, while
        // the other fields are plain values copied directly.
        worldCamera_ = remap.Map(from->worldCamera_);
        scaleFactor_ = from->scaleFactor_;
        planeDistance_ = from->planeDistance_;
        referencePixelsPerUnit_ = from->referencePixelsPerUnit_;
        sortingOrder_ = from->sortingOrder_;
    }
}

} // namespace engine

// Properties are bound to the public accessors, so a scaleFactor written through its setter is
// kept positive here too.
ENGINE_REGISTRATION {
    engine::Registration::Class<engine::Canvas>("engine.Canvas")
        .Base<engine::Behaviour>()
        .StoredProperty("scaleFactor", &engine::Canvas::scaleFactor, &engine::Canvas::set_scaleFactor)
        .StoredProperty("planeDistance", &engine::Canvas::planeDistance, &engine::Canvas::set_planeDistance)
        .StoredProperty("sortingOrder", &engine::Canvas::sortingOrder, &engine::Canvas::set_sortingOrder)
        .StoredProperty("worldCamera", &engine::Canvas::worldCamera, &engine::Canvas::set_worldCamera);
}
