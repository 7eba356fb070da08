/*
 * Holds a camera's settings and derives the rest from them on demand: pixel rectangle, aspect,
 * projection, view matrix, point conversions and frustum planes. Nothing derived is stored, so a
 * resized target or a moved transform shows in the next call. World points pass through
 * worldToCameraMatrix and projectionMatrix to the viewport, then through pixelRect to the screen;
 * Unproject runs the way back. Enabling and disabling keep the camera in RenderSystem's list,
 * which the static lookups read. Accessors of a stored setting call ThrowIfDead before they touch
 * the field.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Searches the list on each call and keeps no result, so a retagged camera counts from the next
// call.
Ref<Camera> Camera::main() {
    for (const auto& camera : RenderSystem::Get().Cameras())
        if (camera->CompareTag("MainCamera")) return camera;
    return {};
}

std::vector<Ref<Camera>> Camera::allCameras() { return RenderSystem::Get().Cameras(); }

int32_t Camera::allCamerasCount() { return static_cast<int32_t>(RenderSystem::Get().Cameras().size()); }

Ref<Camera> Camera::current() { return RenderSystem::Get().Current(); }

// ---- settings ---------------------------------------------------------------

float Camera::fieldOfView() const {
    ThrowIfDead();
    return fieldOfView_;
}
void Camera::set_fieldOfView(float value) {
    ThrowIfDead();
    fieldOfView_ = value;
}

float Camera::aspect() const {
    ThrowIfDead();
    // Tests whether an aspect was set, not its value: a stored one wins, even after the target
    // changes size, until ResetAspect clears it.
    if (aspect_) return *aspect_;
    const Rect pixels = pixelRect();
    // A full viewport on 1920 by 1080 pixels gives about 1.78; one without height gives 1 instead
    // of a division by zero.
    return pixels.height() > 0.0f ? pixels.width() / pixels.height() : 1.0f;
}
void Camera::set_aspect(float value) {
    ThrowIfDead();
    aspect_ = value;
}
void Camera::ResetAspect() {
    ThrowIfDead();
    aspect_.reset();
}

bool Camera::orthographic() const {
    ThrowIfDead();
    return orthographic_;
}
void Camera::set_orthographic(bool value) {
    ThrowIfDead();
    orthographic_ = value;
}

float Camera::orthographicSize() const {
    ThrowIfDead();
    return orthographicSize_;
}
void Camera::set_orthographicSize(float value) {
    ThrowIfDead();
    orthographicSize_ = value;
}

float Camera::nearClipPlane() const {
    ThrowIfDead();
    return near_;
}
void Camera::set_nearClipPlane(float value) {
    ThrowIfDead();
    near_ = value;
}
float Camera::farClipPlane() const {
    ThrowIfDead();
    return far_;
}
void Camera::set_farClipPlane(float value) {
    ThrowIfDead();
    far_ = value;
}

Rect Camera::rect() const {
    ThrowIfDead();
    return rect_;
}
void Camera::set_rect(const Rect& value) {
    ThrowIfDead();
    // The viewport stays on the target.
    const float xMin = Mathf::Clamp01(value.xMin());
    const float yMin = Mathf::Clamp01(value.yMin());
    // The upper edges are clamped from the lower ones, so width and height cannot go negative. An
    // x range of -0.5 to 0.5 is cropped to 0 to 0.5, not shifted, and one of 1.2 to 1.5 shrinks to
    // zero width at 1.
    rect_ = Rect::MinMaxRect(xMin, yMin, Mathf::Clamp(value.xMax(), xMin, 1.0f), Mathf::Clamp(value.yMax(), yMin, 1.0f));
}

Vector2 Camera::TargetSize() const {
    if (targetTexture_) return {static_cast<float>(targetTexture_->width()), static_cast<float>(targetTexture_->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    ThrowIfDead();
    const Vector2 size = TargetSize();
    return Rect(rect_.x() * size.x, rect_.y() * size.y, rect_.width() * size.x, rect_.height() * size.y);
}
void Camera::set_pixelRect(const Rect& value) {
    const Vector2 size = TargetSize();
    // Going through set_rect crops what lies off the target: on one 800 wide, x 400 with width 800
    // becomes 0.5 to 1.5 and is stored as 0.5 to 1.
    set_rect(Rect(value.x() / size.x, value.y() / size.y, value.width() / size.x, value.height() / size.y));
}
// Rounds because a normalised edge times the size may miss the whole pixel slightly; a plain cast
// would turn 639.99 into 639.
int32_t Camera::pixelWidth() const { return static_cast<int32_t>(std::lround(pixelRect().width())); }
int32_t Camera::pixelHeight() const { return static_cast<int32_t>(std::lround(pixelRect().height())); }

float Camera::depth() const {
    ThrowIfDead();
    return depth_;
}
void Camera::set_depth(float value) {
    ThrowIfDead();
    depth_ = value;
}

int32_t Camera::cullingMask() const {
    ThrowIfDead();
    return cullingMask_;
}
void Camera::set_cullingMask(int32_t value) {
    ThrowIfDead();
    cullingMask_ = value;
}

Color Camera::backgroundColor() const {
    ThrowIfDead();
    return backgroundColor_;
}
void Camera::set_backgroundColor(const Color& value) {
    ThrowIfDead();
    backgroundColor_ = value;
}

CameraClearFlags Camera::clearFlags() const {
    ThrowIfDead();
    return clearFlags_;
}
void Camera::set_clearFlags(CameraClearFlags value) {
    ThrowIfDead();
    clearFlags_ = value;
}

Ref<RenderTexture> Camera::targetTexture() const {
    ThrowIfDead();
    return targetTexture_ ? targetTexture_ : Ref<RenderTexture>();
}
void Camera::set_targetTexture(const Ref<RenderTexture>& value) {
    ThrowIfDead();
    targetTexture_ = value;
}

// ---- matrices ---------------------------------------------------------------

Matrix4x4 Camera::SettingsProjection() const {
    const float a = aspect();
    // The size is half the height, so size 5 with aspect 2 spans 20 units across and 10 up.
    if (orthographic_)
        return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                                near_, far_);
    return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Matrix4x4 Camera::projectionMatrix() const {
    ThrowIfDead();
    // While a custom matrix is set, changes to field of view, aspect, size or clip distances are
    // stored but do not show here until ResetProjectionMatrix.
    return projection_ ? *projection_ : SettingsProjection();
}
void Camera::set_projectionMatrix(const Matrix4x4& value) {
    ThrowIfDead();
    projection_ = value;
}
void Camera::ResetProjectionMatrix() {
    ThrowIfDead();
    projection_.reset();
}

// The z flip stands on the right and so acts first: camera-space (0, 0, -5) becomes (0, 0, 5),
// five units along the transform's own z axis, before rotation and position apply.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    ThrowIfDead();
    const auto t = transform();
    // Camera space is right-handed: it looks down its negative z, and the transform's scale does not apply.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) * Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

// ---- conversions -------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // In a perspective view w is zero in the plane through the camera; dividing by 1 there keeps
    // the result finite.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // Maps -1..1 to 0..1: with orthographic size 5, a point 2.5 above the view axis gives 0.5,
    // then 0.75. A point behind the camera gets a negative z, which callers must check, since its
    // x and y can still look valid.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect pixels = pixelRect();
    // Adds the viewport's offset: for the right half of a target 1920 wide, x 0.5 gives 960 + 0.5
    // * 960 = 1440.
    return {pixels.x() + position.x * pixels.width(), pixels.y() + position.y * pixels.height(), position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect pixels = pixelRect();
    // Undoes ViewportToScreenPoint, so 1440 in that right half gives 0.5 again. Nothing is
    // clamped: pixels beyond the viewport land outside 0..1.
    return {(position.x - pixels.x()) / pixels.width(), (position.y - pixels.y()) / pixels.height(), position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::Unproject(float x, float y, float distance) const {
    const Matrix4x4 inverseProjection = projectionMatrix().inverse();
    auto toView = [&](float ndcZ) {
        const Vector4 v = inverseProjection * Vector4(2.0f * x - 1.0f, 2.0f * y - 1.0f, ndcZ, 1.0f);
        // Inverting a perspective projection leaves w different from 1, so this division is needed
        // to get a real view-space point.
        return Vector3(v.x / v.w, v.y / v.w, v.z / v.w);
    };
    // Depths -1 and 1 are the near and far planes after projection, so these two points fix the
    // view line through (x, y).
    const Vector3 nearPoint = toView(-1.0f);
    const Vector3 farPoint = toView(1.0f);
    // The point on the line through both whose view depth is the distance.
    const float span = farPoint.z - nearPoint.z;
    // View z is negative ahead of the camera, hence -distance. With planes at 0.3 and 1000,
    // distance 10 gives (-10 + 0.3) / -999.7, about 0.0097. t is not clamped, so distances outside
    // the planes extrapolate along the line; a zero span falls back to the near point.
    const float t = span != 0.0f ? (-distance - nearPoint.z) / span : 0.0f;
    const Vector3 view = nearPoint + (farPoint - nearPoint) * t;
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    ThrowIfDead();
    return Unproject(position.x, position.y, position.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    ThrowIfDead();
    // The z passed in is ignored. Both ends use the clip settings as distances, even under a
    // custom projection, and their difference gives the ray its direction.
    const Vector3 origin = Unproject(position.x, position.y, near_);
    const Vector3 far = Unproject(position.x, position.y, far_);
    return Ray(origin, far - origin);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    // A point is inside when -w <= x, y, z <= w in clip space. Each bound is a sum or difference
    // of matrix rows: x >= -w becomes (r3 + r0) · p >= 0, the left plane. The combined matrix
    // takes world points, so the planes are in world space.
    const Matrix4x4 m = projectionMatrix() * worldToCameraMatrix();
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    auto plane = [](const Vector4& v) {
        const Vector3 n(v.x, v.y, v.z);
        const float length = n.magnitude();
        // Dividing normal and offset by the same length keeps the plane in place and makes its
        // distances world units. A zero normal cannot be scaled, so a fixed upward plane stands
        // in.
        return length > 0.0f ? Plane(n / length, v.w / length) : Plane(Vector3::up(), 0.0f);
    };
    return {plane(r3 + r0), plane(r3 - r0), plane(r3 + r1), plane(r3 - r1), plane(r3 + r2), plane(r3 - r2)};
}

void Camera::Render() {
    ThrowIfDead();
    RenderSystem::Get().RenderCamera(*this, false);
}

// Must stay paired with OnEngineDisable: main(), allCameras() and allCamerasCount() see just what
// this list holds.
void Camera::OnEngineEnable() { RenderSystem::Get().Add(*this); }
void Camera::OnEngineDisable() { RenderSystem::Get().Remove(*this); }

void Camera::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Behaviour::CopyFieldsFrom(source, remap);
    // A source of another type leaves the camera fields alone after the base copy. A new field
    // must be added here by hand, or copies keep its default.
    if (const auto* from = dynamic_cast<const Camera*>(&source)) {
        fieldOfView_ = from->fieldOfView_;
        // Copies the unset state too, so a copy of a camera without a fixed aspect goes on
        // following its own pixel rectangle.
        aspect_ = from->aspect_;
        orthographic_ = from->orthographic_;
        orthographicSize_ = from->orthographicSize_;
        near_ = from->near_;
        far_ = from->far_;
        rect_ = from->rect_;
        depth_ = from->depth_;
        cullingMask_ = from->cullingMask_;
        backgroundColor_ = from->backgroundColor_;
        clearFlags_ = from->clearFlags_;
        // Assigned without the remap table, so both cameras refer to the same texture.
        targetTexture_ = from->targetTexture_;
        projection_ = from->projection_;
    }
}

} // namespace engine

// Properties are bound to the getter and setter pairs, so access through them meets the same
// checks as a direct call.
ENGINE_REGISTRATION {
    engine::Registration::Class<engine::Camera>("engine.Camera")
        .Base<engine::Behaviour>()
        .StoredProperty("fieldOfView", &engine::Camera::fieldOfView, &engine::Camera::set_fieldOfView)
        .StoredProperty("orthographic", &engine::Camera::orthographic, &engine::Camera::set_orthographic)
        .StoredProperty("orthographicSize", &engine::Camera::orthographicSize, &engine::Camera::set_orthographicSize)
        .StoredProperty("nearClipPlane", &engine::Camera::nearClipPlane, &engine::Camera::set_nearClipPlane)
        .StoredProperty("farClipPlane", &engine::Camera::farClipPlane, &engine::Camera::set_farClipPlane)
        .StoredProperty("depth", &engine::Camera::depth, &engine::Camera::set_depth)
        .StoredProperty("cullingMask", &engine::Camera::cullingMask, &engine::Camera::set_cullingMask)
        .StoredProperty("backgroundColor", &engine::Camera::backgroundColor, &engine::Camera::set_backgroundColor);
}
