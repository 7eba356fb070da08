#pragma once
// Turns a creature's head towards its secondary target, or a point ahead of the body,
// inside yaw and pitch limits at a turn speed scaled by a weight that ramps back up
// after every change of target. The first child (the eyes) runs small idle motions;
// lock keys switch the controller, its tracking, its look direction and its layer.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/events/TargetChangedArgs.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "core/math/Angle.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "tween/ease/EaseFunction.h"

namespace skarvel {

class LockRegistry;

/// The weight jumps to StartWeight, holds for TotalTime - FadeTime, then eases to 1 over FadeTime.
struct WeightRamp {
    float StartWeight = 1.0f;
    float TotalTime = 0.0f;
    float FadeTime = 0.0f;
    EaseFunction Ease;
};

class LookController : public ActorComponent {
public:
    bool TrackTarget = true;
    bool EyeMotion = true;
    /// Eye modes allowed (bits 1, 2, 4, 8, 16); 0 stops the eyes.
    int32_t ModeMask = -1;
    engine::Ref<engine::GameObject> LookTarget;
    engine::Vector3 LookOffset{0.0f, 1.0f, 5.0f};
    /// The offset is in world axes (the direction lock sets it).
    bool WorldOffset = false;
    bool Sway = false;
    float SwayValue = 0.0f;
    float SwayPeriod = 3.0f;
    float SwayAmplitude = 3.0f;
    float SwayPhase = 0.0f;
    engine::Quaternion InitialLocalRotation = engine::Quaternion::identity();
    Angle YawLimit = Angle::FromDegrees(120.0f);
    Angle UpLimit = Angle::FromDegrees(75.0f);
    Angle DownLimit = Angle::FromDegrees(45.0f);
    /// Degrees per second at weight 1.
    float TurnSpeed = 500.0f;
    float Weight = 1.0f;
    engine::Vector3 TargetOffset{0.0f, 0.0f, -0.1f};
    WeightRamp SwitchTargetRamp;
    WeightRamp LoseTargetRamp;
    WeightRamp GainTargetRamp;
    /// Above this angle a reduced weight snaps back to 1 (180: never).
    float SnapAngle = 180.0f;
    /// Numbers the ramps; one whose number is no longer current stops.
    int32_t WeightCounter = 0;
    engine::Ref<engine::Transform> EyeTransform;
    std::map<int32_t, std::array<float, 2>> ModeDurations;
    int32_t OriginalLayer = 0;
    int32_t CurrentMode = 1;
    engine::Vector3 EyeEuler;
    engine::Vector3 EyeAmplitude;
    float NextModeTime = 0.0f;
    /// Pitch, yaw and roll added per degree of yaw.
    engine::Vector3 YawCoupling{0.05f, 0.1f, 0.3f};
    std::vector<engine::Ref<engine::Animation>> Animations;
    std::shared_ptr<LockRegistry> Locks;

    static constexpr int32_t kHiddenLayer = 16;
    static constexpr std::array<int32_t, 5> kEyeModes = {1, 2, 4, 8, 16};

    LookController();

    /// Registers Weight as a tween property, once per process.
    static void RegisterTweenProperties();

    bool Active() const { return active_; }
    void set_Active(bool value) { active_ = value; }
    void SetMode(int32_t mode, float duration);

    void Awake() override;
    void SetListening(bool on) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void StartRamp(const WeightRamp& ramp);
    void ResetWeight();
    /// Named apart from the component's own Activate and Deactivate, which start and stop listening.
    void ActivateHead();
    void DeactivateHead(bool smooth);
    void ResetRotation(bool smooth);
    void UpdateHead();
    void UpdateEyes();

    void OnTargetChanged(const engine::Box& sender, const std::shared_ptr<TargetChangedArgs>& args);
    void OnLockChanged(const engine::Box& sender, const std::shared_ptr<LockChangedEventArgs>& args);

private:
    engine::Routine RampRoutine(WeightRamp ramp);
    void DrawEyeMode();

    bool active_ = false;
};

} // namespace skarvel
