#pragma once
// The parent of the main camera. Each frame, after all movement, it moves towards a
// goal derived from the followed object: pulled towards nearby flagged objects,
// pushed ahead by position events, raised by a height offset, limited per axis by
// named constraints and approached per axis with a damped spring.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/FloatRange.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "framework/camera/AxisConstraint.h"
#include "framework/camera/CameraAspectFitter.h"
#include "framework/events/FlagEventArgs.h"
#include "framework/events/PositionEventArgs.h"

namespace skarvel {

class CameraRig : public engine::MonoBehaviour {
public:
    // Configured.
    float HeightOffset = -1.0f;
    engine::Vector3 Stiffness{2.5f, 2.5f, 2.5f};
    engine::Vector2 LookAheadDistance{10.0f, 10.0f};
    engine::Vector2 LookAheadSpeed{10.0f, 10.0f};
    engine::Vector2 LookAheadReturnSpeed{6.0f, 6.0f};
    bool FollowEnabled = true;
    std::shared_ptr<FloatRange> FlaggedRange = std::make_shared<FloatRange>(10.0f, 40.0f);
    engine::Ref<engine::GameObject> Target;
    engine::Vector2 FlaggedOffsetScale{1.0f, 0.0f};
    float MaxDriftSpeed = 10.0f;

    // Runtime.
    engine::Vector3 Goal;
    float CurrentHeightOffset = 0.0f;
    float AppliedHeightOffset = 0.0f;
    engine::Vector3 CurrentStiffness;
    engine::Vector3 AppliedStiffness;
    engine::Vector2 CurrentLookAheadDistance;
    engine::Vector2 AppliedLookAheadDistance;
    engine::Vector2 CurrentLookAheadSpeed;
    engine::Vector2 AppliedLookAheadSpeed;
    engine::Vector3 SmoothVelocity;
    engine::Vector3 LastPosition;
    engine::Vector3 Velocity;
    engine::Vector3 LookAheadRequest;
    engine::Vector3 LookAhead;
    std::vector<AxisConstraint> Constraints;
    std::array<float, 3> Weights{1.0f, 1.0f, 1.0f};
    engine::Vector3 ConstraintFactors{1.0f, 1.0f, 1.0f};
    std::vector<engine::Ref<engine::Transform>> FlaggedObjects;

    /// The cached rig while it lives, else the rig on the main camera's parent, else the first in the scene.
    static engine::Ref<CameraRig> Find();
    /// The cached rig without a lookup.
    static engine::Ref<CameraRig> get_Current();

    engine::Ref<engine::GameObject> get_Target() const { return Target; }
    void set_Target(const engine::Ref<engine::GameObject>& value) { Target = value; }
    /// Target while it lives, else the focus key object.
    engine::Ref<engine::GameObject> GetEffectiveTarget() const;
    /// The active cameras of the rig and its children, looked up once.
    const std::vector<engine::Ref<engine::Camera>>& get_Camera();
    /// The fitter on the rig's object, looked up again once gone.
    engine::Ref<CameraAspectFitter> get_AspectFitter();

    /// Sets a parameter's working value; an unknown name is logged.
    void SetParameter(const std::string& name, float value);
    /// The working value; NaN (logged) for an unknown name.
    float GetParameter(const std::string& name);
    /// The configured value; NaN (logged) for an unknown name.
    float GetParameterDefault(const std::string& name);
    /// Tweens a parameter to value at speed units per second; returns its value before the tween, or NaN.
    float TweenParameter(const std::string& name, float value, float speed);
    /// Tweens a parameter back to its configured value.
    float TweenParameterFromDefault(const std::string& name, float speed);

    void AddAxisConstraint(const std::string& key, int32_t axis, float value, float fade);
    void AddXConstraint(const std::string& key, float value, float fade) { AddAxisConstraint(key, 2, value, fade); }
    void AddYConstraint(const std::string& key, float value, float fade) { AddAxisConstraint(key, 4, value, fade); }
    /// A level edge at value on the left (right) keeps the picture inside it.
    void AddLeftBound(const std::string& key, float value, float fade);
    void AddRightBound(const std::string& key, float value, float fade);
    /// Removes the first constraint of the key, fading its axis back in over duration.
    void RemoveAxisConstraint(const std::string& key, float duration);
    void ClearConstraints(float duration);
    /// Snaps the rig to the fixed constraints.
    void ApplyAxisConstraints();
    /// The constraint chosen for each of the four slots (x low, x high, y low, y high).
    std::array<AxisConstraint, 4> GetAxisConstraints() const;
    /// The slot of a constraint on axis with sign.
    static int32_t AxisFlags(int32_t axis, int32_t sign);
    /// Drops one axis weight to 0 and tweens it back to 1 over duration (stays 0 for duration <= 0).
    void SetWeight(int32_t axisFlags, float duration);
    /// The same for all three weights, in one group.
    void FadeInWeights(float duration);

    void SubscribeEvents(bool add);
    void ResetToTarget();
    void OnFlagEvent(const engine::Box& sender, const std::shared_ptr<FlagEventArgs>& args);
    void OnPositionEvent(const engine::Box& sender, const std::shared_ptr<PositionEventArgs>& args);
    void AddFlaggedObject(const engine::Ref<engine::Transform>& target);
    void RemoveFlaggedObject(const engine::Ref<engine::Transform>& target);

    void OnEnable() override { ResetToTarget(); }
    void OnDisable() override { SubscribeEvents(false); }
    void LateUpdate() override;

    /// Registers the tweenable properties (once per run).
    static void RegisterTweenProperties();

private:
    // The working value of a parameter by its index, or null for an unknown name (logged).
    float* WorkingValue(const std::string& name);
    float DefaultValue(int32_t index) const;
    void CopyConfiguredValues();
    void Drift(float dt);
    void Follow(float dt);
    engine::Vector3 FlaggedPull() const;
    void ApplySlot(const AxisConstraint& slot);

    std::vector<engine::Ref<engine::Camera>> cameras_;
    bool camerasFound_ = false;
    engine::Ref<CameraAspectFitter> fitter_;
};

} // namespace skarvel
