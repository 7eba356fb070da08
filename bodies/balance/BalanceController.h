#pragma once
// Keeps a creature on its feet. Upright, the body's rotation is frozen and written here
// every physics step: facing the secondary target, leaning towards the steering goal,
// leaning with a swing and nodding a limb at a bump. While anyone holds the tumble lock
// the body is handed to physics, turning only about world z, and struggles back up:
// righting torque, kicks when it lies upside down and still, a bounce on landing, flailing
// limbs, and at last a hop and a tween upright, after which the stand-up command runs.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/events/ContactInfo.h"
#include "actors/events/MessageReceivedEventArgs.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "bodies/balance/BodyReference.h"
#include "bodies/steering/ISteeringGoal.h"
#include "core/math/FloatRange.h"
#include "core/motion/SineWave.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"

namespace skarvel {

class BodyPartModule;
class LockRegistry;
class TargetAwareness;

class BalanceController : public ActorComponent {
public:
    bool Tumbling = false;
    /// Degrees per second the upright body turns at most.
    float MaxTurnSpeed = 800.0f;
    float MaxLean = 30.0f;
    /// The horizontal speed at which the lean has fallen to 0.
    float LeanReferenceSpeed = 45.0f;
    float LeanSmoothTime = 0.5f;
    /// After a tumble (re)start: no kick, recovery or new flail, and the settle lock held.
    float SettleTime = 3.0f;
    /// Spin below which the body counts as still for kicks; twice this for the recovery.
    float StillAngularSpeed = 1.0f;
    float UpsideDownDelay = 1.0f;
    float KickCooldown = 3.0f;
    float KickUpImpulse = 20.0f;
    float KickTorque = 10.0f;
    float UprightDelay = 2.0f;
    float RightingMaxAngularSpeed = 3.0f;
    float RightingTorque = 15.0f;
    float RightingDelay = 2.0f;
    float FlailMaxSpeed = 3.0f;
    /// Degrees between the body's up and world up from which limbs flail.
    float FlailMinTilt = 90.0f;
    engine::Ref<engine::Transform> PrimaryLimb;
    std::vector<std::shared_ptr<SineWave>> PrimaryWaves;
    engine::Ref<engine::Transform> SecondaryLimb;
    std::vector<std::shared_ptr<SineWave>> SecondaryWaves;
    /// The facing at start (Euler degrees), and the reference facing.
    engine::Vector3 StartEuler{0.0f, -90.0f, 0.0f};
    float AnimationSpeed = 4.0f;
    float AnimationSpeedJitter = 1.0f;
    bool FlailActive = false;
    bool Recovering = false;
    bool Swinging = false;
    engine::Ref<ISteeringGoal> SteeringSource;
    std::vector<engine::Ref<engine::Animation>> Animations;
    engine::Quaternion CurrentRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float Lean = 0.0f;
    /// Added by the swing; a tween property.
    float LeanOffset = 0.0f;
    float LeanVelocity = 0.0f;
    engine::Ref<skarvel::BodyReference> BodyReference;
    bool BouncePending = false;
    float AnimationSpeedFactor = 1.0f;
    /// Numbers the swing routines; one whose number is no longer current stops.
    int32_t SwingCounter = 0;
    /// 0..1: the share of its range a limb's flail angle is held at least at; a tween property.
    float Curl = 0.0f;
    std::shared_ptr<FloatRange> SecondaryRange;
    std::shared_ptr<FloatRange> PrimaryRange;
    float TumbleStartTime = 0.0f;
    float LastKickTime = -std::numeric_limits<float>::infinity();
    engine::Ref<engine::ConfigurableJoint> PlaneJoint;
    /// Negative while the body is not upside down.
    float UpsideDownSince = -std::numeric_limits<float>::infinity();
    /// Negative while the body is not upright.
    float UprightSince = 0.0f;
    float NudgeTime = 0.0f;
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<LockRegistry> Locks;
    std::shared_ptr<BodyPartModule> BodyParts;

    /// Spins below and above which the flail curl is let go and taken up again.
    static constexpr float kFlailStopSpin = 1.0f;
    static constexpr float kFlailStartSpin = 5.0f;
    /// The body part whose parent node tells a mirrored body.
    static constexpr int32_t kSwingPart = 9;

    BalanceController() = default;

    /// Registers LeanOffset and Curl as tween properties, once per process.
    static void RegisterTweenProperties();

    void Awake() override;
    void Initialize() override;
    void Start() override;
    void SetListening(bool on) override;
    void FixedUpdate() override;
    void Update() override;

    void SetAnimationSpeed(float factor);
    void SetCurl(float duration, float value);
    engine::Quaternion ComputeTargetRotation(bool useTarget, bool smooth);
    void ToggleTumbling();
    void RestartTumble();
    void StopRecovery();
    void ApplyFlail(float rate);

    void OnLockChanged(const engine::Box& sender, const std::shared_ptr<LockChangedEventArgs>& args);
    void OnContact(const engine::Box& sender, const std::shared_ptr<CollisionContactInfo>& contact);
    void OnMessageReceived(const engine::Box& sender, const std::shared_ptr<MessageReceivedEventArgs>& args);
    void OnCommandStarted(const engine::Box& sender, const std::shared_ptr<CommandStartedArgs>& args);
    void OnNudge(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

private:
    bool Configured();
    /// Degrees between the body's up and world down: below 90 it lies upside down.
    float AngleFromDown() const;
    void UprightStep();
    void TumblingStep();
    void ToggleLimbBehaviours();
    engine::Routine StartRoutine();
    engine::Routine RecoveryRoutine();
    /// Leans back, strikes forward and settles over the swing's wind-up, so the lean peaks
    /// as the strike lands.
    engine::Routine SwingRoutine(float duration);

    engine::Ref<engine::Rigidbody> body_;
    bool configurationChecked_ = false;
    bool configured_ = false;
    // A recovery stopped and started again before the old routine woke must not run twice.
    int32_t recoveryNumber_ = 0;
    // Back up: no further recovery until the body lies upside down again or the tumble
    // restarts; the holder of the tumble lock decides when it ends.
    bool stoodUp_ = false;
};

} // namespace skarvel
