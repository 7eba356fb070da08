#pragma once
// A camera with the engine's projection maths. A render runs its scripts' render
// callbacks and computes what its frustum sees; with a target texture it clears the
// viewport and rasterises the mesh renderers it sees into it (the screen has no pixels).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

namespace engine {

/// What a camera clears before it renders.
enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    Camera() = default;

    /// The first enabled camera tagged "MainCamera", or null.
    static Ref<Camera> main();
    /// The enabled cameras, in the order they were enabled.
    static std::vector<Ref<Camera>> allCameras();
    /// Number of enabled cameras.
    static int32_t allCamerasCount();
    /// The camera rendering right now (inside its render callbacks), or null.
    static Ref<Camera> current();

    /// Vertical field of view in degrees (perspective).
    float fieldOfView() const;
    void set_fieldOfView(float value);
    /// Width over height; follows the pixel rectangle until set.
    float aspect() const;
    void set_aspect(float value);
    /// Goes back to the pixel rectangle's aspect.
    void ResetAspect();
    /// Orthographic instead of perspective.
    bool orthographic() const;
    void set_orthographic(bool value);
    /// Half the view's height in world units (orthographic).
    float orthographicSize() const;
    void set_orthographicSize(float value);
    /// Near and far clip distances.
    float nearClipPlane() const;
    void set_nearClipPlane(float value);
    float farClipPlane() const;
    void set_farClipPlane(float value);
    /// The viewport, normalised on the target.
    Rect rect() const;
    void set_rect(const Rect& value);
    /// The viewport in pixels of the target (the screen without a target texture).
    Rect pixelRect() const;
    void set_pixelRect(const Rect& value);
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    /// Rendering order: lower depths render first.
    float depth() const;
    void set_depth(float value);
    /// Layers the camera sees, one bit per layer.
    int32_t cullingMask() const;
    void set_cullingMask(int32_t value);
    /// The clear colour.
    Color backgroundColor() const;
    void set_backgroundColor(const Color& value);
    /// What is cleared before rendering.
    CameraClearFlags clearFlags() const;
    void set_clearFlags(CameraClearFlags value);
    /// The texture to render into, or null for the screen.
    Ref<RenderTexture> targetTexture() const;
    void set_targetTexture(const Ref<RenderTexture>& value);

    /// The projection: a custom one once set, else the one the settings give.
    Matrix4x4 projectionMatrix() const;
    void set_projectionMatrix(const Matrix4x4& value);
    /// Goes back to the settings' projection.
    void ResetProjectionMatrix();
    /// World to camera space (the camera looks down its negative z).
    Matrix4x4 worldToCameraMatrix() const;
    /// Camera space to world.
    Matrix4x4 cameraToWorldMatrix() const;

    /// World point to viewport (0..1) with z the distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    /// World point to screen pixels with z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    /// Viewport point (z: distance in front of the camera) to world.
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    /// Screen point (z: distance in front of the camera) to world.
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    /// The ray from the near plane through a viewport point.
    Ray ViewportPointToRay(const Vector3& position) const;
    /// The ray from the near plane through a screen point.
    Ray ScreenPointToRay(const Vector3& position) const;

    /// Renders once now: the render callbacks of the camera's scripts, and the target's clear and drawing.
    void Render();
    /// The six frustum planes (left, right, bottom, top, near, far), normals inwards.
    std::array<Plane, 6> FrustumPlanes() const;

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    Vector2 TargetSize() const;
    Matrix4x4 SettingsProjection() const;
    // Unprojects viewport (x, y) to the point distance in front of the camera.
    Vector3 Unproject(float x, float y, float distance) const;

    float fieldOfView_ = 60.0f;
    std::optional<float> aspect_;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    int32_t cullingMask_ = -1;
    Color backgroundColor_{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Ref<RenderTexture> targetTexture_;
    std::optional<Matrix4x4> projection_;
};

} // namespace engine
