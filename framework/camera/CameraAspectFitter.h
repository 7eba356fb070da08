#pragma once
// Keeps the game camera's visible world width within a range on any screen: moves
// itself (the camera's parent) along depth so the camera sees the chosen width, and
// letterboxes or pillarboxes its cameras outside the allowed aspect ratios.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CameraAspectFitter : public engine::MonoBehaviour {
public:
    using AppliedHandler = engine::Delegate<void(const engine::Ref<CameraAspectFitter>&)>;

    /// Visible world width over the aspect range.
    std::shared_ptr<FloatRange> ViewWidthRange = std::make_shared<FloatRange>(50.0f, 60.0f);
    /// Allowed screen aspect ratios (width / height).
    std::shared_ptr<FloatRange> AspectRange =
        std::make_shared<FloatRange>(0.0f, std::numeric_limits<float>::infinity());
    /// Configured but not read by the fitter.
    float Scale = 1.0f;
    /// Raised after every fitting and every rectangle reset.
    engine::MulticastDelegate<void(const engine::Ref<CameraAspectFitter>&)> Applied;
    /// The screen size of the last fitting.
    int32_t ScreenWidth = 0;
    int32_t ScreenHeight = 0;

    /// Screen width / height clamped into AspectRange.
    float GetClampedAspect() const;
    /// The visible width for the clamped aspect.
    float GetFieldOfView() const;
    /// Half the visible width.
    float GetHalfFieldOfView() const { return GetFieldOfView() * 0.5f; }
    /// (half width, half width x clamped aspect).
    engine::Vector2 GetHalfAngles() const;
    /// The active cameras of the object and its children, cached.
    const std::vector<engine::Ref<engine::Camera>>& GetCameras();
    /// Enabled, seeing some layer and drawing to the screen.
    static bool IsUsableCamera(const engine::Ref<engine::Camera>& camera);

    /// Places the fitter and sets the cameras' rectangles for the screen.
    void Apply();
    /// Gives every usable camera the full screen.
    void ResetCameraRects();

    void OnEnable() override { Apply(); }
    void OnDisable() override { ResetCameraRects(); }
    void Update() override;

private:
    std::vector<engine::Ref<engine::Camera>> cameras_;
    bool warnedNoCamera_ = false;
};

} // namespace skarvel
