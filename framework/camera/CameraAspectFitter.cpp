/*
 * Fits the view to the screen: it moves this object along z until a chosen world width is visible,
 * and adds bars when the screen's aspect lies outside the allowed range. Update calls Apply
 * whenever the screen size differs from the one last recorded, and Apply ends by raising Applied.
 */
#include "framework/camera/CameraAspectFitter.h"

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"
#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"

namespace skarvel {

using engine::Camera;
using engine::Ref;

namespace {
float ScreenAspect() {
    // Both sides are cast first, since integer division would turn 1920 / 1080 into 1.
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}
} // namespace

float CameraAspectFitter::GetClampedAspect() const { return AspectRange->Clamp(ScreenAspect()); }

float CameraAspectFitter::GetFieldOfView() const {
    return ViewWidthRange->Evaluate(AspectRange->InverseLerpUnclamped(GetClampedAspect()));
}

engine::Vector2 CameraAspectFitter::GetHalfAngles() const {
    const float half = GetFieldOfView() * 0.5f;
    return {half, half * GetClampedAspect()};
}

const std::vector<Ref<Camera>>& CameraAspectFitter::GetCameras() {
    // The list is searched again only when it is empty or holds a dead camera, so a camera added
    // later goes unnoticed until then.
    const bool stale = std::any_of(cameras_.begin(), cameras_.end(), [](const Ref<Camera>& c) { return !c; });
    if (cameras_.empty() || stale) cameras_ = GetComponentsInChildren<Camera>();
    return cameras_;
}

bool CameraAspectFitter::IsUsableCamera(const Ref<Camera>& camera) {
    // Cameras drawing into a texture are left out, as their rectangle does not refer to the
    // screen.
    return camera && camera->enabled() && camera->cullingMask() != 0 && !camera->targetTexture();
}

void CameraAspectFitter::Apply() {
    const float aspect = ScreenAspect();
    const auto& cameras = GetCameras();
    // Returning early leaves the screen size unrecorded, so Update keeps trying until a camera
    // turns up; the flag limits this to one warning.
    if (cameras.empty()) {
        // Without a camera there is no field of view to fit to.
        if (!warnedNoCamera_) LOG_WARN(Ref<CameraAspectFitter>(this), "The aspect fitter has no camera to fit.");
        warnedNoCamera_ = true;
        return;
    }
    const float theta = cameras.front()->fieldOfView();
    const float a = GetClampedAspect();
    const float width = GetFieldOfView();
    // At distance d a camera sees 2 * d * a * tan(theta / 2) across, solved here for d. Width 16,
    // a = 2 and theta = 90 give 8 / 2 = 4, so z becomes -4.
    const float distance = (width * 0.5f) / (a * std::tan(theta * 0.5f * engine::Mathf::Deg2Rad));
    const auto t = transform();
    engine::Vector3 position = t->position();
    if (position.z != -distance) {
        position.z = -distance;
        t->set_position(position);
    }
    engine::Rect rect(0.0f, 0.0f, 1.0f, 1.0f);
    // Too narrow a screen gets bars above and below: aspect 1.5 against 2 gives height 0.75
    // starting at 0.125. Too wide a screen gets them at the sides.
    if (aspect < a) {
        const float r = aspect / a;
        rect = engine::Rect(0.0f, (1.0f - r) * 0.5f, 1.0f, r);
    } else if (aspect > a) {
        const float r = a / aspect;
        rect = engine::Rect((1.0f - r) * 0.5f, 0.0f, r, 1.0f);
    }
    for (const auto& camera : cameras)
        if (IsUsableCamera(camera) && camera->rect() != rect) camera->set_rect(rect);
    ScreenWidth = engine::Screen::width();
    ScreenHeight = engine::Screen::height();
    Applied.Invoke(Ref<CameraAspectFitter>(this));
}

// Leaves the position and the recorded screen size alone, so the full rectangles last until the
// next Apply.
void CameraAspectFitter::ResetCameraRects() {
    for (const auto& camera : GetCameras())
        if (IsUsableCamera(camera)) camera->set_rect(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    Applied.Invoke(Ref<CameraAspectFitter>(this));
}

void CameraAspectFitter::Update() {
    if (engine::Screen::width() != ScreenWidth || engine::Screen::height() != ScreenHeight) Apply();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::CameraAspectFitter;
    engine::Registration::Class<CameraAspectFitter>("skarvel.CameraAspectFitter")
        .Base<engine::MonoBehaviour>()
        .Field("Scale", &CameraAspectFitter::Scale);
}
