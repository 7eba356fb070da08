#pragma once
// Camera and screen helpers: visibility of points and boxes with a margin, the
// view's size at a distance, an off-centre projection of part of the view,
// rendering into a new texture, and physical lengths in pixels.

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

namespace skarvel {

struct CameraUtil {
    /// Whether the point's viewport position lies within margin of the edges (depth is not tested).
    static bool IsInView(const engine::Ref<engine::Camera>& camera, const engine::Vector3& point, float margin);
    static bool IsInView(const engine::Ref<engine::Camera>& camera, const engine::Ref<engine::Transform>& transform,
                         float margin);
    /// Whether all eight corners of the bounds are in view.
    static bool IsBoundsInView(const engine::Ref<engine::Camera>& camera, const engine::Bounds& bounds, float margin);
    /// Width and height of the view at a distance (orthographic cameras ignore it).
    static engine::Vector2 GetFrustumSize(const engine::Ref<engine::Camera>& camera, float distance);
    /// Shows only the part r (normalised) of the camera's normal view over its whole viewport.
    static void SetViewportProjection(const engine::Ref<engine::Camera>& camera, const engine::Rect& r);
    /// A perspective projection of the rectangle (left, right, bottom, top) at the near plane.
    static engine::Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                  float far);
    /// A new texture (the caller's) holding one rendering of the camera.
    static engine::Ref<engine::Texture2D> RenderToTexture(const engine::Ref<engine::Camera>& camera, int32_t width,
                                                          int32_t height, bool alpha, int32_t antiAliasing);
    /// inches x the screen density (the fallback when the device reports none).
    static float InchesToPixels(float inches, float fallbackDpi);
    /// millimetres x 0.0393701 x the screen density (the fallback when the device reports none).
    static float MillimetresToPixels(float millimetres, float fallbackDpi);
};

} // namespace skarvel
