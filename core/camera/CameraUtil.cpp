/*
 * Stateless helpers that work on the camera passed in and on the screen's reported density. The
 * visibility tests all end in the point test, so its margin rule holds for transforms and boxes
 * too. The projection code turns part of the view into near-plane edges and hands them to the
 * matrix builder. Rendering borrows the camera's target and the active render texture, then puts
 * both back.
 */
#include "core/camera/CameraUtil.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

namespace {
template <class T>
const Ref<T>& Require(const Ref<T>& value) {
    // A null reference ends here as an exception; otherwise the same reference comes back, so
    // calls can be chained on it.
    if (!value) throw engine::NullReferenceError();
    return value;
}

float Density(float fallbackDpi) {
    const float dpi = engine::Screen::dpi();
    return dpi > 0.0f ? dpi : fallbackDpi;
}
} // namespace

bool CameraUtil::IsInView(const Ref<engine::Camera>& camera, const Vector3& point, float margin) {
    const Vector3 v = Require(camera)->WorldToViewportPoint(point);
    // Both limits are inclusive: margin 0.1 accepts 0.1 to 0.9 on each axis. A negative margin
    // accepts points outside the view, and one above 0.5 accepts none.
    return margin <= v.x && v.x <= 1.0f - margin && margin <= v.y && v.y <= 1.0f - margin;
}

bool CameraUtil::IsInView(const Ref<engine::Camera>& camera, const Ref<engine::Transform>& transform, float margin) {
    return IsInView(camera, Require(transform)->position(), margin);
}

bool CameraUtil::IsBoundsInView(const Ref<engine::Camera>& camera, const engine::Bounds& bounds, float margin) {
    const Vector3 c = bounds.center();
    const Vector3 e = bounds.extents();
    static constexpr float kSigns[8][3] = {{1, 1, 1},  {-1, -1, -1}, {-1, 1, 1}, {1, -1, -1},
                                           {1, -1, 1}, {-1, 1, -1},  {-1, -1, 1}, {1, 1, -1}};
    // The first corner outside ends the test, so a box that is partly visible, or larger than the
    // view, gives false.
    for (const auto& s : kSigns)
        if (!IsInView(camera, Vector3(c.x + s[0] * e.x, c.y + s[1] * e.y, c.z + s[2] * e.z), margin)) return false;
    return true;
}

engine::Vector2 CameraUtil::GetFrustumSize(const Ref<engine::Camera>& camera, float distance) {
    Require(camera);
    // h is half the height: a 90 degree field of view at distance 10 gives h = 10, and aspect 2
    // then gives 40 by 20.
    const float h = camera->orthographic() ? camera->orthographicSize()
                                           : std::tan(camera->fieldOfView() * 0.5f * engine::Mathf::Deg2Rad) * distance;
    return {2.0f * h * camera->aspect(), 2.0f * h};
}

void CameraUtil::SetViewportProjection(const Ref<engine::Camera>& camera, const engine::Rect& r) {
    // Drops any custom matrix first; the one set at the end stays until the projection is reset
    // again.
    Require(camera)->ResetProjectionMatrix();
    const float t = std::tan(camera->fieldOfView() * engine::Mathf::Deg2Rad * 0.5f);
    const float near = camera->nearClipPlane();
    const float hh = near * t;
    const float hw = camera->aspect() * near * t;
    // Maps 0..1 to -hw..hw, so 0.5 lands on the axis and a full 0..1 rectangle gives the symmetric
    // view. An r without width or height would make the matrix divide by zero.
    const float left = hw * 2.0f * r.xMin() - hw;
    const float right = hw * 2.0f * r.xMax() - hw;
    const float bottom = hh * 2.0f * r.yMin() - hh;
    const float top = hh * 2.0f * r.yMax() - hh;
    camera->set_projectionMatrix(PerspectiveOffCenter(left, right, bottom, top, near, camera->farClipPlane()));
}

engine::Matrix4x4 CameraUtil::PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                   float far) {
    engine::Matrix4x4 m;
    m(0, 0) = 2.0f * near / (right - left);
    m(0, 2) = (right + left) / (right - left);
    m(1, 1) = 2.0f * near / (top - bottom);
    m(1, 2) = (top + bottom) / (top - bottom);
    // With the -1 in the last row, w becomes -z. Near 1 and far 3 give -2 and -3 here, so z = -1
    // maps to depth -1 and z = -3 to 1.
    m(2, 2) = -(far + near) / (far - near);
    m(2, 3) = -(2.0f * far * near) / (far - near);
    m(3, 2) = -1.0f;
    return m;
}

Ref<engine::Texture2D> CameraUtil::RenderToTexture(const Ref<engine::Camera>& camera, int32_t width, int32_t height,
                                                   bool alpha, int32_t antiAliasing) {
    Require(camera);
    auto texture = engine::Texture2D::Create(width, height,
                                             alpha ? engine::TextureFormat::ARGB32 : engine::TextureFormat::RGB24, false);
    auto target = engine::RenderTexture::GetTemporary(width, height, 24, engine::RenderTextureFormat::ARGB32,
                                                      engine::RenderTextureReadWrite::Default, antiAliasing);
    const auto previousTarget = camera->targetTexture();
    camera->set_targetTexture(target);
    // The casts keep the fraction: 100 by 200 gives 0.5, where integer division would give 0.
    camera->set_aspect(static_cast<float>(width) / static_cast<float>(height));
    camera->Render();
    camera->ResetAspect();
    camera->set_targetTexture(previousTarget);

    // ReadPixels copies from the active render texture, so target must be active until the copy is
    // done and is replaced before its release.
    const auto previousActive = engine::RenderTexture::active();
    engine::RenderTexture::set_active(target);
    texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    texture->Apply();
    engine::RenderTexture::set_active(previousActive);
    engine::RenderTexture::ReleaseTemporary(target);
    return texture;
}

float CameraUtil::InchesToPixels(float inches, float fallbackDpi) { return inches * Density(fallbackDpi); }

float CameraUtil::MillimetresToPixels(float millimetres, float fallbackDpi) {
    return millimetres * 0.0393701f * Density(fallbackDpi);
}

} // namespace skarvel
