#pragma once
// The root of a UI tree. A root canvas in a screen-space mode sizes its
// RectTransform to the screen (divided by the scale factor) whenever canvases
// update: in the render phase and on ForceUpdateCanvases.

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace engine {

/// Where a canvas is drawn, with the engine's values.
enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    Canvas() = default;

    /// Updates the layout and geometry of every canvas now.
    static void ForceUpdateCanvases();

    /// Where the canvas is drawn.
    RenderMode renderMode() const;
    void set_renderMode(RenderMode value);
    /// The camera of a screen-space-camera or world-space canvas (events and placement).
    Ref<Camera> worldCamera() const;
    void set_worldCamera(const Ref<Camera>& value);
    /// Screen pixels per canvas unit of a screen-space canvas.
    float scaleFactor() const;
    void set_scaleFactor(float value);
    /// Distance from the camera of a screen-space-camera canvas.
    float planeDistance() const;
    void set_planeDistance(float value);
    /// Pixels per unit of sprites drawn on the canvas.
    float referencePixelsPerUnit() const;
    void set_referencePixelsPerUnit(float value);
    /// Drawing order among canvases.
    int32_t sortingOrder() const;
    void set_sortingOrder(int32_t value);
    /// Whether no canvas lies above this one.
    bool isRootCanvas() const;
    /// The topmost canvas above (this one when it is the root).
    Ref<Canvas> rootCanvas() const;

    /// Places and sizes a root screen-space canvas (canvas updates call it).
    void UpdateRootRect();

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
    float planeDistance_ = 100.0f;
    float referencePixelsPerUnit_ = 100.0f;
    int32_t sortingOrder_ = 0;
};

} // namespace engine
