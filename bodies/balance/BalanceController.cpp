/*
 * Switches an actor's body between standing upright, where the code sets its rotation, and
 * tumbling, where physics turns it. A lock selects the mode: OnLockChanged calls ToggleTumbling,
 * which changes constraints, joint and limb behaviours. FixedUpdate then runs UprightStep or
 * TumblingStep; the latter keeps timers, pushes the body over and starts RecoveryRoutine once it
 * has come upright. Swings and nudges add to the upright pose through LeanOffset and NudgeTime.
 * Configured must succeed before body_ is used, and it needs the references that Initialize
 * collects.
 */
#include "bodies/balance/BalanceController.h"

#include <cmath>
#include <string>

#include "actions/attack/AttackAction.h"
#include "actions/parts/BodyPartModule.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "audio/sounds/SoundDefinition.h"
#include "bodies/BodyTexts.h"
#include "bodies/ConfigurationCheck.h"
#include "core/math/Angle.h"
#include "core/math/RandomUtil.h"
#include "core/physics/PhysicsUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "core/text/StringUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"
#include "tween/ease/Easing.h"
#include "tween/host/Tweens.h"
#include "tween/node/TweenEventHandler.h"
#include "tween/property/PropertyNames.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {

using engine::Mathf;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

// Works as a time in two ways: the time elapsed since it is infinite, so cooldowns count as over,
// and it is below zero, which TumblingStep reads as a timer that is not running.
constexpr float kNever = -std::numeric_limits<float>::infinity();
// Messages that never unsettle a tumbling body: a whole category, and one code.
constexpr int32_t kCalmCategory = 0x8000000;
constexpr int32_t kCalmCode = 0x10044C;
constexpr int32_t kPhysicsStepped = 0x14;
// A running tween of the lean is completed before the next starts.
constexpr int32_t kCompleteRunning = 0x28;
constexpr float kRecoveryTime = 0.5f;
constexpr float kRecoveryHop = 15.0f;
constexpr float kBounceUp = 20.0f;
constexpr float kBounceTorque = 10.0f;
constexpr float kTumbleSpin = 72.0f;
constexpr float kNodAngle = -15.0f;
constexpr float kNodDown = 0.3f;
// Measured from the start of the nod, not from its lowest point: 0.9 - 0.3 leaves 0.6 s for the
// way back.
constexpr float kNodBack = 0.9f;

std::string Key(int position) { return std::string(LockNames::At(position)); }

// Only turning about world z counts, and its direction is dropped, so thresholds compare against a
// plain magnitude.
float Spin(const engine::Rigidbody& body) { return std::fabs(body.angularVelocity().z); }

/// The sum of the waves' ranges; none without a limb.
std::shared_ptr<FloatRange> SumOfRanges(const Ref<engine::Transform>& limb,
                                        const std::vector<std::shared_ptr<SineWave>>& waves) {
    if (!limb) return nullptr;
    // Waves are added together in Flail, so their extremes add as well: -10 to 20 and -5 to 5 give
    // -15 to 25.
    auto sum = std::make_shared<FloatRange>(0.0f, 0.0f);
    for (const auto& wave : waves) {
        if (!wave) continue;
        const auto range = wave->Range();
        sum->Min += range->Min;
        sum->Max += range->Max;
    }
    return sum;
}

void Flail(const Ref<engine::Transform>& limb, const std::vector<std::shared_ptr<SineWave>>& waves,
           const FloatRange* range, float curl, float dt) {
    if (!limb) return;
    float angle = 0.0f;
    // The waves advance even when the curl overrides their angle below, so they keep their rhythm
    // until it lets go.
    for (const auto& wave : waves)
        if (wave) angle += wave->Advance(dt);
    // The curl is a lower bound on the position within the range. For a range of -15 to 25, an
    // angle of 5 lies at 0.5; a curl of 0.75 lifts it to 15. A curl of 1 holds the limb at the
    // maximum, and 0 leaves angles inside the range alone.
    if (range && range->InverseLerpUnclamped(angle) < curl) angle = range->Evaluate(curl);
    limb->set_localEulerAngles({angle, 0.0f, 0.0f});
}

} // namespace

// SetCurl and SwingRoutine tween their fields by property name, and these entries supply the
// getters and setters for that. The registry is shared, so a name is looked up first and a second
// controller does not register it again.
void BalanceController::RegisterTweenProperties() {
    using Self = BalanceController;
    if (PropertyRegistry::Find<Self, float>(BodyTexts::LeanOffsetProperty).IsNull())
        PropertyRegistry::Register<Self, float>(
            BodyTexts::LeanOffsetProperty, ValueGetter<Self, float>::FromFunction([](Self& b) { return b.LeanOffset; }),
            ValueSetter<Self, float>::FromFunction([](Self& b, const float& x) { b.LeanOffset = x; }));
    if (PropertyRegistry::Find<Self, float>(BodyTexts::CurlProperty).IsNull())
        PropertyRegistry::Register<Self, float>(
            BodyTexts::CurlProperty, ValueGetter<Self, float>::FromFunction([](Self& b) { return b.Curl; }),
            ValueSetter<Self, float>::FromFunction([](Self& b, const float& x) { b.Curl = x; }));
}

void BalanceController::Awake() {
    ActorComponent::Awake();
    RegisterTweenProperties();
}

void BalanceController::Initialize() {
    ActorComponent::Initialize();
    const auto actor = Actor();
    if (!actor) return;
    SteeringSource = actor->GetComponentInChildren<ISteeringGoal>(true);
    BodyReference = actor->GetComponentInChildren<skarvel::BodyReference>();
    Animations = actor->GetComponentsInChildren<engine::Animation>();
    // Needs the Animations list from the line above, since it walks that list.
    SetAnimationSpeed(1.0f);
    // Computed once from the waves as they are now; waves changed later would still be held to
    // these ranges. Without a limb the range stays null, and Flail leaves before using it.
    SecondaryRange = SumOfRanges(SecondaryLimb, SecondaryWaves);
    PrimaryRange = SumOfRanges(PrimaryLimb, PrimaryWaves);
}

void BalanceController::Start() {
    ActorComponent::Start();
    StartCoroutine(StartRoutine());
}

engine::Routine BalanceController::StartRoutine() {
    if (Tumbling) {
        // A body that begins in the tumbling state gets its timers, curl and lock here, without
        // passing through ToggleTumbling.
        BouncePending = true;
        RestartTumble();
    }
    co_yield nullptr;
    if (Configured()) PhysicsUtil::SetFrozenRotation(body_, StartEuler);
}

// Looks up body_ and checks the references on the first call, then keeps that answer for good. The
// first call must therefore come after Initialize has set BodyReference; a part added later is not
// noticed.
bool BalanceController::Configured() {
    if (configurationChecked_) return configured_;
    configurationChecked_ = true;
    body_ = Actor() ? Actor()->GetComponent<engine::Rigidbody>() : Ref<engine::Rigidbody>();
    // Names one missing part at a time, the rigidbody first, and is null when both are there.
    const char* missing = !body_ ? "a Rigidbody" : !BodyReference ? "a BodyReference" : nullptr;
    configured_ = ReportMissing(*this, "BalanceController", missing);
    return configured_;
}

// The flag is handed to every Listen call, so this one list both attaches and detaches the
// handlers.
void BalanceController::SetListening(bool on) {
    ActorComponent::SetListening(on);
    const Ref<BalanceController> self(this);
    Events->Listen<LockChangedEventArgs>(
        ActorEvents::Name(ActorEvents::kLockChanged),
        engine::EventHandler<LockChangedEventArgs>::Bind<&BalanceController::OnLockChanged>(self), on);
    Events->Listen<CollisionContactInfo>(
        ActorEvents::Name(ActorEvents::kCollisionEnter),
        engine::EventHandler<CollisionContactInfo>::Bind<&BalanceController::OnContact>(self), on);
    Events->Listen<MessageReceivedEventArgs>(
        ActorEvents::Name(ActorEvents::kMessageReceived),
        engine::EventHandler<MessageReceivedEventArgs>::Bind<&BalanceController::OnMessageReceived>(self), on);
    Events->Listen<CommandStartedArgs>(
        ActorEvents::Name(ActorEvents::kCommandStarted),
        engine::EventHandler<CommandStartedArgs>::Bind<&BalanceController::OnCommandStarted>(self), on);
    Events->Listen<engine::EventArgs>(BodyTexts::BumpEvent,
                                      engine::EventHandler<engine::EventArgs>::Bind<&BalanceController::OnNudge>(self),
                                      on);
}

void BalanceController::SetAnimationSpeed(float factor) {
    // Update also uses the factor as the pace of the flailing limbs.
    AnimationSpeedFactor = factor;
    for (const auto& animation : Animations) {
        if (!animation) continue;
        // A factor of 0 switches the animations off altogether; a later positive factor switches
        // them on again.
        animation->set_enabled(factor > 0.0f);
        if (!animation->enabled()) continue;
        // Each state draws its own jitter, and again on each call. A speed of 1 with a jitter of
        // 0.1 and a factor of 0.25 lands between 0.225 and 0.275.
        for (const auto& state : *animation)
            state->set_speed((AnimationSpeed + engine::Random::Range(-AnimationSpeedJitter, AnimationSpeedJitter)) * factor);
    }
}

void BalanceController::SetCurl(float duration, float value) {
    const Ref<BalanceController> self(this);
    if (duration == 0.0f) {
        // A fade still running would take the value straight back.
        Tweens::Kill(engine::Box(self), std::string(BodyTexts::CurlProperty));
        Curl = value;
        return;
    }
    if (auto tween = Tweens::To<float>(self, std::string(BodyTexts::CurlProperty), duration, value))
        tween->SetEase(Easing::Linear());
}

// Gives 180 degrees for an upright body, 90 for one lying on its side and 0 for one standing on
// its head.
float BalanceController::AngleFromDown() const {
    return Vector3::Angle(BodyReference->transform()->up(), Vector3::down());
}

// Builds the upright rotation in three layers: the start pose, a half turn if the body faces
// right, and a lean towards the steering goal. It also updates Lean, so calling it has an effect
// beyond its result.
Quaternion BalanceController::ComputeTargetRotation(bool useTarget, bool smooth) {
    Quaternion base = Quaternion::Euler(StartEuler);
    const Vector3 position = Actor()->transform()->position();
    float facing;
    if (useTarget) {
        const auto target = Awareness ? Awareness->SecondaryTarget() : Ref<engine::GameObject>();
        // A target to the right gives 1 and one to the left -1; without a target the body faces
        // right.
        facing = target ? Mathf::Sign(target->transform()->position().x - position.x) : 1.0f;
    } else {
        // Keeps the side the body already faces: under 90 degrees from the start yaw it stays with
        // the start pose, otherwise with the half turn.
        const float away = Angle::FromDegrees(StartEuler.y).DistanceTo(CurrentRotation.eulerAngles().y).Degrees();
        facing = away < 90.0f ? -1.0f : 1.0f;
    }
    // The start pose is the one facing left, so only the right-hand side needs turning.
    if (facing > 0.0f) base = base * Quaternion::Euler(0.0f, 180.0f, 0.0f);
    if (!SteeringSource) return base;
    const Vector3 goal = SteeringSource->SteeringGoal();
    // A zero goal stands for no goal. The pose then has no lean: Lean keeps its last value and
    // LeanOffset is not added.
    if (goal == Vector3::zero()) return base;
    const float side = Mathf::Sign(goal.x - position.x);
    const float speed = body_ ? body_->velocity().x : 0.0f;
    // The lean is strongest while the body still lacks speed towards the goal. With a reference
    // speed of 10 and the goal to the right, a speed of 0 gives 1, 5 gives 0.5 and 10 gives 0;
    // moving away at -5 gives 1.5, clamped to 1. The reference speed must not be 0.
    const float share = Mathf::Clamp01(std::fabs(LeanReferenceSpeed * side - speed) / LeanReferenceSpeed);
    // The half turn reverses the body's own right axis, about which the lean turns. Multiplying by
    // facing cancels that, so the body leans to the same side of the world either way.
    float lean = facing * (share * MaxLean * side);
    // Starts from the Lean of the previous call and carries its speed in LeanVelocity, so each
    // call moves the smoothing on by one time step.
    if (smooth)
        lean = Mathf::SmoothDamp(Lean, lean, LeanVelocity, LeanSmoothTime, std::numeric_limits<float>::infinity(),
                                 engine::Time::deltaTime());
    Lean = lean;
    return base * Quaternion::AngleAxis(Lean + LeanOffset, Vector3::right());
}

void BalanceController::FixedUpdate() {
    // During recovery neither step runs, because the tween and the forces of RecoveryRoutine
    // control the body.
    if (!IsInitialized() || Recovering || !Configured()) return;
    if (Tumbling)
        TumblingStep();
    else
        UprightStep();
}

void BalanceController::UprightStep() {
    // Without a secondary target the rotation stays as it is, and a nod is not played either.
    if (!Awareness || !Awareness->SecondaryTarget()) return;
    Quaternion rotation = ComputeTargetRotation(true, true);
    const float angle = Quaternion::Angle(CurrentRotation, rotation);
    const float most = MaxTurnSpeed * engine::Time::deltaTime();
    // Limits the turn per step: at 360 degrees per second and a step of 0.02 s the most is 7.2, so
    // a gap of 36 degrees is closed by a fifth. The division is reached only when the angle
    // exceeds that limit.
    if (angle > most) rotation = Quaternion::Slerp(CurrentRotation, rotation, most / angle);
    Actor()->transform()->set_rotation(rotation);
    CurrentRotation = rotation;
    if (!PrimaryLimb) return;
    // The nod: down to -15 degrees in 0.3 s and back in 0.6 s.
    float x = Actor()->transform()->localEulerAngles().x;
    const float since = engine::Time::time() - NudgeTime;
    // Halfway down, at 0.15 s, the nod adds -7.5 degrees; at 0.6 s, halfway back, it adds -7.5
    // again, and at 0.9 s nothing.
    if (since <= kNodDown)
        x += since / kNodDown * kNodAngle;
    else if (since < kNodBack)
        x += ((since - kNodDown) / -(kNodBack - kNodDown) + 1.0f) * kNodAngle;
    PrimaryLimb->set_localEulerAngles({x, 0.0f, 0.0f});
}

// Updates the orientation timers first, because the kick and the recovery below measure their
// delays from them.
void BalanceController::TumblingStep() {
    const float now = engine::Time::time();
    const float fromDown = AngleFromDown();
    const bool upsideDown = fromDown < 90.0f;
    // Just one of the two timers runs at a time. Its start is written only when it was not
    // running, so it keeps the moment the body turned over.
    if (upsideDown) {
        // Turning over again makes the body eligible for another recovery.
        stoodUp_ = false;
        if (UpsideDownSince < 0.0f) UpsideDownSince = now;
        if (UprightSince >= 0.0f) UprightSince = kNever;
    } else {
        if (UpsideDownSince >= 0.0f) UpsideDownSince = kNever;
        if (UprightSince < 0.0f) UprightSince = now;
    }
    const float sinceStart = now - TumbleStartTime;
    const float sinceKick = now - LastKickTime;
    const float spin = Spin(*body_);
    const bool settled = sinceStart >= SettleTime;

    // The test for a held lock keeps this from repeating each step, which would also draw new
    // animation jitter every time.
    if (settled && Locks && !Locks->IsFree(Key(BodyTexts::SettleLock))) {
        Locks->Release(std::string(BodyTexts::SettleOwner), Key(BodyTexts::SettleLock));
        SetAnimationSpeed(1.0f);
    }
    // Two thresholds keep the limbs from switching back and forth: a spin that meets neither test
    // leaves the state alone. Stopping may happen at once, but starting again waits until the body
    // has settled.
    if (FlailActive && spin < kFlailStopSpin) {
        FlailActive = false;
        SetCurl(0.2f, 0.0f);
    } else if (!FlailActive && settled && spin > kFlailStartSpin) {
        FlailActive = true;
        SetCurl(0.2f, 1.0f);
    }
    // Leaves the body to its flight after a kick. Before the first kick LastKickTime is kNever, so
    // nothing is held back.
    if (sinceKick >= KickCooldown) {
        // The torque acts step after step but only on a slowly turning body, so it does not keep
        // spinning it up.
        if (spin < RightingMaxAngularSpeed && sinceKick > RightingDelay) {
            // Turning about +z carries the up axis from +x towards +y: an up leaning right
            // needs +z to come back up, one leaning left -z.
            const float leaning = BodyReference->transform()->up().x;
            body_->AddTorque(Vector3::forward() * ((leaning < 0.0f ? -1.0f : 1.0f) * RightingTorque),
                             engine::ForceMode::Force);
        }
        // A body lying still on its head gets a random push upwards and a random turn to either
        // side.
        if (settled && upsideDown && now - UpsideDownSince >= UpsideDownDelay && spin < StillAngularSpeed) {
            body_->AddForce(Vector3::up() * engine::Random::Range(0.0f, KickUpImpulse), engine::ForceMode::Impulse);
            body_->AddTorque(Vector3::forward() * engine::Random::Range(-KickTorque, KickTorque),
                             engine::ForceMode::Impulse);
            // Restarts both the kick cooldown and the righting delay.
            LastKickTime = now;
        }
    }
    // RecoveryRoutine sets Recovering before its first wait, and FixedUpdate returns early on that
    // flag, so a second recovery does not start on top. After a finished one, stoodUp_ blocks the
    // next until the body turns over or the tumble restarts.
    if (!upsideDown && !stoodUp_ && settled && now - UprightSince > UprightDelay && spin < 2.0f * StillAngularSpeed)
        StartCoroutine(RecoveryRoutine());
}

void BalanceController::Update() {
    if (!IsInitialized() || !Tumbling || Recovering || !Configured()) return;
    float rate = AnimationSpeedFactor;
    // Compares squares, which spares a square root. A rate of 0 stops the waves for a fast or
    // nearly upright body, yet the limbs are still posed with the current curl.
    if (body_->velocity().sqrMagnitude() > FlailMaxSpeed * FlailMaxSpeed)
        rate = 0.0f;
    else if (Vector3::Angle(Vector3::up(), BodyReference->transform()->up()) < FlailMinTilt)
        rate = 0.0f;
    ApplyFlail(rate);
}

void BalanceController::ApplyFlail(float rate) {
    const float dt = engine::Time::deltaTime() * rate;
    Flail(SecondaryLimb, SecondaryWaves, SecondaryRange.get(), Curl, dt);
    Flail(PrimaryLimb, PrimaryWaves, PrimaryRange.get(), Curl, dt);
}

void BalanceController::ToggleTumbling() {
    // An unconfigured controller keeps its mode, so Tumbling does not change without the body
    // following.
    if (!Configured()) return;
    Tumbling = !Tumbling;
    const int32_t freezeRotation = static_cast<int32_t>(engine::RigidbodyConstraints::FreezeRotation);
    const int32_t constraints = static_cast<int32_t>(body_->constraints());
    if (Tumbling) {
        BouncePending = true;
        // Comes after the flip of Tumbling, since RestartTumble requests the settle lock only
        // while that is true.
        RestartTumble();
        // The pose is set before the joint is added below, because a joint measures its locked
        // axes from the pose it is created in.
        const Quaternion rotation = ComputeTargetRotation(true, true);
        Actor()->transform()->set_rotation(rotation);
        CurrentRotation = rotation;
        // No time passes at a rate of 0; this only puts the limbs into their curled pose at once
        // instead of at the next Update.
        ApplyFlail(0.0f);
        // Clears just the rotation bits, so position constraints survive; the other branch sets
        // the same bits again.
        body_->set_constraints(static_cast<engine::RigidbodyConstraints>(constraints & ~freezeRotation));
        // A random spin about the body's own x, which is world z for a body facing its side.
        body_->AddRelativeTorque(Vector3::right() * (kTumbleSpin * static_cast<float>(RandomUtil::Sign())),
                                 engine::ForceMode::Impulse);
        PlaneJoint = Actor()->gameObject()->AddComponent<engine::ConfigurableJoint>();
        PlaneJoint->set_enablePreprocessing(false);
        PlaneJoint->set_configuredInWorldSpace(true);
        // Angular x is left out on purpose here: RecoveryRoutine locks it and StopRecovery frees
        // it.
        PlaneJoint->set_angularYMotion(engine::ConfigurableJointMotion::Locked);
        PlaneJoint->set_angularZMotion(engine::ConfigurableJointMotion::Locked);
    } else {
        // The tumble may end before the body has settled, and then the lock and the slow animation
        // would otherwise remain.
        if (Locks) Locks->Release(std::string(BodyTexts::SettleOwner), Key(BodyTexts::SettleLock));
        SetAnimationSpeed(1.0f);
        if (PlaneJoint) engine::Object::Destroy(PlaneJoint);
        // Later code tests this reference to learn whether a joint exists.
        PlaneJoint = Ref<engine::ConfigurableJoint>();
        body_->set_constraints(static_cast<engine::RigidbodyConstraints>(constraints | freezeRotation));
    }
    ToggleLimbBehaviours();
}

void BalanceController::ToggleLimbBehaviours() {
    // A flailing limb keeps its sounds, so they can still be found and played.
    if (SecondaryLimb)
        for (const auto& behaviour : SecondaryLimb->GetComponents<engine::Behaviour>())
            if (!dynamic_cast<SoundDefinition*>(behaviour.Get())) behaviour->set_enabled(!Tumbling);
    if (PrimaryLimb)
        for (const auto& behaviour : PrimaryLimb->GetComponents<engine::Behaviour>()) behaviour->set_enabled(!Tumbling);
}

// Puts a tumble back to its beginning, both when one starts and when a message unsettles a body
// already tumbling. The settle time counts anew from here, and a recovery under way is broken off
// first.
void BalanceController::RestartTumble() {
    StopRecovery();
    stoodUp_ = false;
    TumbleStartTime = engine::Time::time();
    LastKickTime = kNever;
    UpsideDownSince = kNever;
    // A body that stays upright counts as upright since the start of the game.
    UprightSince = 0.0f;
    FlailActive = true;
    SetCurl(0.0f, 1.0f);
    // A quarter of the normal speed until TumblingStep finds the body settled or the tumble ends.
    SetAnimationSpeed(0.25f);
    if (Tumbling && Locks) Locks->Request(std::string(BodyTexts::SettleOwner), Key(BodyTexts::SettleLock), false);
}

void BalanceController::StopRecovery() {
    if (Recovering) {
        if (PlaneJoint) PlaneJoint->set_angularXMotion(engine::ConfigurableJointMotion::Free);
        // Completing the tweens brings body and limb to their goals instead of leaving them
        // halfway.
        if (Actor()) Tweens::Complete(engine::Box(Actor()->transform()));
        if (PrimaryLimb) Tweens::Complete(engine::Box(PrimaryLimb));
    }
    // This also makes a waiting RecoveryRoutine leave at its next check and lets FixedUpdate work
    // again.
    Recovering = false;
}

// Stands the body up with a hop and a half-second tween, supported by forces. Each wait is
// followed by a check whether the recovery still counts, as RestartTumble can break it off in
// between.
engine::Routine BalanceController::RecoveryRoutine() {
    const Ref<BalanceController> self(this);
    // The flag alone is not enough: if a recovery is stopped and a new one begins during a wait,
    // Recovering is true again, and only the number tells the old routine to leave.
    const int32_t number = ++recoveryNumber_;
    const auto stopped = [&] { return !self || !Recovering || recoveryNumber_ != number; };
    Recovering = true;
    if (PlaneJoint) PlaneJoint->set_angularXMotion(engine::ConfigurableJointMotion::Locked);
    SetAnimationSpeed(1.0f);
    body_->AddForce(Vector3::up() * kRecoveryHop, engine::ForceMode::Impulse);
    co_yield engine::Box(CoroutineUtil::WaitForSeconds(0.1f));
    if (stopped()) co_return;

    // Passes false so that the body rises facing the side it last faced, wherever the target is.
    const Quaternion upright = ComputeTargetRotation(false, true);
    auto group = Tweens::Create();
    group->SetEase(Easing::QuadOut()).SetUpdateFlags(kPhysicsStepped);
    group->To<Quaternion>(Actor()->transform(), std::string(PropertyNames::Rotation), kRecoveryTime, upright);
    // The limb takes only the pitch of the upright rotation, as in UprightStep.
    if (PrimaryLimb)
        group->To<Quaternion>(PrimaryLimb, std::string(PropertyNames::LocalRotation), kRecoveryTime,
                              Quaternion::AngleAxis(upright.eulerAngles().x, Vector3::right()));
    const float phase = engine::Random::Range(0.0f, 2.0f * Mathf::PI);
    const float start = engine::Time::time();
    while (engine::Time::time() < start + kRecoveryTime) {
        const float u = engine::Time::time() - start;
        // The lift carries the random phase in its size as well: tuned that way.
        body_->AddForce(Vector3::right() * (50.0f * std::sin(phase + 5.0f * u)), engine::ForceMode::Force);
        // Points upwards throughout: the wave takes it down to 20 at the least, and with the
        // largest phase, about 6.28, it stays below 126.3. In half a second 12 * u reaches 6,
        // nearly one full wave.
        body_->AddForce(Vector3::up() * (phase + 70.0f + 50.0f * std::sin(12.0f * u)), engine::ForceMode::Force);
        // A continuous force acts for a single physics step, so it is applied anew after each one.
        co_yield engine::Box(CoroutineUtil::FixedUpdateWait());
        if (stopped()) co_return;
    }
    if (Locks) Locks->Release(std::string(BodyTexts::SettleOwner), Key(BodyTexts::SettleLock));
    Recovering = false;
    stoodUp_ = true;
    // UprightStep turns on from CurrentRotation, not from the transform, so it would jump without
    // this.
    CurrentRotation = Actor()->transform()->rotation();
    // The routine leaves Tumbling as it is; the mode changes when the tumble lock does.
    Actor()->RunCommand(BodyTexts::StandUpCommand);
}

void BalanceController::OnLockChanged(const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
    if (!args || !Locks) return;
    const std::string key = Key(BodyTexts::TumbleLock);
    // Toggles only on a mismatch: a lock that is held while the body stands starts the tumble, and
    // one that is free while it tumbles ends it. Repeated events for the same state do nothing.
    if (StringUtil::EqualsIgnoreCase(args->Key, key) && Locks->IsFree(key) == Tumbling) ToggleTumbling();
}

void BalanceController::OnContact(const engine::Box&, const std::shared_ptr<CollisionContactInfo>& contact) {
    if (!Tumbling || !contact || !Configured()) return;
    const auto touched = contact->GameObject();
    if (!touched || !ObjectTags::HasTag(touched, BodyTexts::GroundTag)) return;
    // The bounce needs a body that is more upright than not. The first touch of the ground uses up
    // the chance either way, so there is one bounce per tumble at most.
    if (BouncePending && AngleFromDown() > 90.0f) {
        body_->AddForce(Vector3::up() * kBounceUp, engine::ForceMode::Impulse);
        body_->AddTorque(Vector3::forward() * kBounceTorque, engine::ForceMode::Impulse);
    }
    BouncePending = false;
}

void BalanceController::OnMessageReceived(const engine::Box&, const std::shared_ptr<MessageReceivedEventArgs>& args) {
    if (!Tumbling || !args) return;
    const int32_t code = args->Code();
    // Restarting resets the settle time, so a body hit again and again does not get to stand up.
    if (MessageRouter::GetCategory(code) != kCalmCategory && code != kCalmCode) RestartTumble();
}

void BalanceController::OnNudge(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    // Only notes the time; UprightStep derives the nod from it, and a second nudge begins the nod
    // afresh.
    NudgeTime = engine::Time::time();
}

void BalanceController::OnCommandStarted(const engine::Box&, const std::shared_ptr<CommandStartedArgs>& args) {
    if (!args || !args->Handler() || args->Handler()->Name() != BodyTexts::SwingCommand) return;
    // The name alone is not enough, since the wind-up time exists only on an AttackAction.
    if (auto* swing = dynamic_cast<AttackAction*>(args->Handler().get()))
        StartCoroutine(SwingRoutine(swing->get_WindUp()));
}

engine::Routine BalanceController::SwingRoutine(float duration) {
    const Ref<BalanceController> self(this);
    float sign = 1.0f;
    if (BodyParts) {
        const auto part = BodyParts->GetPart(kSwingPart, true);
        const auto parent = part ? part->parent() : Ref<engine::Transform>();
        // Below the flip node the part is mirrored, so the lean goes the other way.
        if (parent && parent->name() == BodyTexts::FlipNodeName) sign = -1.0f;
    }
    // Each swing takes a new number, and an older routine that finds the counter moved on leaves
    // the lean to the newer one.
    const int32_t number = ++SwingCounter;
    Swinging = true;
    co_yield nullptr;

    const std::string property(BodyTexts::LeanOffsetProperty);
    // For a wind-up of 1 s the body leans to 20 degrees in 0.9 s and then snaps to -40 in the last
    // 0.1 s.
    for (const auto& [share, lean] : {std::pair{0.9f, 20.0f}, std::pair{0.1f, -40.0f}}) {
        if (!self || SwingCounter != number) co_return;
        // Shared with the callback, which may still fire after the routine has ended and its
        // locals are gone.
        auto ended = std::make_shared<bool>(false);
        if (auto tween = Tweens::To<float>(self, property, share * duration, lean * sign))
            tween->SetConflictFlags(kCompleteRunning)
                .OnStopped(TweenEventHandler::FromLambda(self, [ended](ITween&, const TweenEventArgs&) { *ended = true; }));
        else
            *ended = true;
        while (self && !*ended && SwingCounter == number) co_yield nullptr;
    }
    if (!self || SwingCounter != number) co_return;
    // Goes back to no offset, unless another tween already drives the property. Swinging ends as
    // this return begins, not when it is over.
    if (!Tweens::IsTweening(engine::Box(self), property)) {
        if (auto tween = Tweens::To<float>(self, property, duration, 0.0f)) tween->SetEase(Easing::QuadOut());
    }
    Swinging = false;
}

} // namespace skarvel

// The three injected modules may be absent, so the code above tests each before use.
RTTR_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<BalanceController>("skarvel.BalanceController")
        .Base<ActorComponent>()
        .Field("Tumbling", &BalanceController::Tumbling)
        .Field("MaxTurnSpeed", &BalanceController::MaxTurnSpeed)
        .Field("MaxLean", &BalanceController::MaxLean)
        .Field("LeanReferenceSpeed", &BalanceController::LeanReferenceSpeed)
        .Field("LeanSmoothTime", &BalanceController::LeanSmoothTime)
        .Field("SettleTime", &BalanceController::SettleTime)
        .Field("StillAngularSpeed", &BalanceController::StillAngularSpeed)
        .Field("UpsideDownDelay", &BalanceController::UpsideDownDelay)
        .Field("KickCooldown", &BalanceController::KickCooldown)
        .Field("KickUpImpulse", &BalanceController::KickUpImpulse)
        .Field("KickTorque", &BalanceController::KickTorque)
        .Field("UprightDelay", &BalanceController::UprightDelay)
        .Field("RightingMaxAngularSpeed", &BalanceController::RightingMaxAngularSpeed)
        .Field("RightingTorque", &BalanceController::RightingTorque)
        .Field("RightingDelay", &BalanceController::RightingDelay)
        .Field("FlailMaxSpeed", &BalanceController::FlailMaxSpeed)
        .Field("FlailMinTilt", &BalanceController::FlailMinTilt)
        .Field("PrimaryLimb", &BalanceController::PrimaryLimb)
        .Field("PrimaryWaves", &BalanceController::PrimaryWaves)
        .Field("SecondaryLimb", &BalanceController::SecondaryLimb)
        .Field("SecondaryWaves", &BalanceController::SecondaryWaves)
        .Field("StartEuler", &BalanceController::StartEuler)
        .Field("AnimationSpeed", &BalanceController::AnimationSpeed)
        .Field("AnimationSpeedJitter", &BalanceController::AnimationSpeedJitter)
        .Field("FlailActive", &BalanceController::FlailActive)
        .Field("Recovering", &BalanceController::Recovering)
        .Field("Swinging", &BalanceController::Swinging)
        .Field("Animations", &BalanceController::Animations)
        .Field("CurrentRotation", &BalanceController::CurrentRotation)
        .Field("Lean", &BalanceController::Lean)
        .Field("LeanOffset", &BalanceController::LeanOffset)
        .Field("LeanVelocity", &BalanceController::LeanVelocity)
        .Field("BodyReference", &BalanceController::BodyReference)
        .Field("BouncePending", &BalanceController::BouncePending)
        .Field("AnimationSpeedFactor", &BalanceController::AnimationSpeedFactor)
        .Field("SwingCounter", &BalanceController::SwingCounter)
        .Field("Curl", &BalanceController::Curl)
        .Field("SecondaryRange", &BalanceController::SecondaryRange)
        .Field("PrimaryRange", &BalanceController::PrimaryRange)
        .Field("TumbleStartTime", &BalanceController::TumbleStartTime)
        .Field("LastKickTime", &BalanceController::LastKickTime)
        .Field("PlaneJoint", &BalanceController::PlaneJoint)
        .Field("UpsideDownSince", &BalanceController::UpsideDownSince)
        .Field("UprightSince", &BalanceController::UprightSince)
        .Field("NudgeTime", &BalanceController::NudgeTime)
        .Field("Awareness", &BalanceController::Awareness, inject)
        .Field("Locks", &BalanceController::Locks, inject)
        .Field("BodyParts", &BalanceController::BodyParts, inject);
}
