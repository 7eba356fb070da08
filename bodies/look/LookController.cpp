/*
 * LateUpdate moves the eyes, turns the head a limited step towards a chosen point, then computes
 * the sway for the next frame. Weight ties the parts together: it scales the head's step, ramps
 * lower it and ease it back to 1, and WeightCounter tells a waiting ramp that it has been
 * replaced. Target and lock events change the fields that LateUpdate reads, start ramps, or switch
 * the head on and off. Switching off returns the head to the pose stored in Awake.
 */
#include "bodies/look/LookController.h"

#include <cmath>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "core/log/Log.h"
#include "core/routines/CoroutineUtil.h"
#include "core/text/StringUtil.h"
#include "engine/console/DebugDraw.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "tween/ease/Easing.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyNames.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {

using engine::Mathf;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr int32_t kSecondaryTarget = 2;
constexpr float kDecay = 0.9f;
constexpr int kEyeModeDraws = 100;

bool IsKey(const std::string& key, int position) {
    return StringUtil::EqualsIgnoreCase(key, LockNames::At(position));
}

std::string Key(int position) { return std::string(LockNames::At(position)); }

/// -180..180.
float Signed(float degrees) { return Mathf::DeltaAngle(0.0f, degrees); }

/// 0 counts as its own sign, apart from both others.
int SignOf(float x) { return x > 0.0f ? 1 : (x < 0.0f ? -1 : 0); }

// The result peaks at amplitude / PI and a full cycle takes 2 * PI * period. The sway's defaults
// of 3 and 3 give about 0.95 either way over some 18.8 seconds.
float Wave(float t, float period, float amplitude) { return std::sin(t / period) / Mathf::PI * amplitude; }

} // namespace

// With equal total and fade times the switch and gain ramps start easing from 0.03 at once, while
// the lose ramp first holds 0.1 for half a second. ModeDurations maps a mode bit to its shortest
// and longest time in seconds.
LookController::LookController()
    : SwitchTargetRamp{0.03f, 0.3f, 0.3f, Easing::CubicOut()},
      LoseTargetRamp{0.1f, 1.0f, 0.5f, Easing::Linear()},
      GainTargetRamp{0.03f, 0.6f, 0.6f, Easing::CubicOut()},
      ModeDurations{{1, {1.5f, 4.3f}}, {2, {1.5f, 1.5f}}, {4, {1.5f, 1.5f}}, {8, {1.5f, 1.5f}}, {16, {3.0f, 3.0f}}} {}

void LookController::RegisterTweenProperties() {
    // Awake calls this for each instance, and the lookup keeps later ones from registering again.
    // The property must exist before RampRoutine tweens Weight by name.
    if (!PropertyRegistry::Find<LookController, float>(BodyTexts::WeightProperty).IsNull()) return;
    PropertyRegistry::Register<LookController, float>(
        BodyTexts::WeightProperty, ValueGetter<LookController, float>::FromFunction([](LookController& l) { return l.Weight; }),
        ValueSetter<LookController, float>::FromFunction([](LookController& l, const float& x) { l.Weight = x; }));
}

void LookController::SetMode(int32_t mode, float duration) {
    CurrentMode = mode;
    NextModeTime = engine::Time::time() + duration;
}

void LookController::Awake() {
    ActorComponent::Awake();
    RegisterTweenProperties();
    OriginalLayer = gameObject()->layer();
    Animations = GetComponentsInChildren<engine::Animation>();
    InitialLocalRotation = transform()->localRotation();
    EyeTransform = transform()->childCount() > 0 ? transform()->GetChild(0) : Ref<engine::Transform>();
}

void LookController::SetListening(bool on) {
    ActorComponent::SetListening(on);
    const Ref<LookController> self(this);
    Events->Listen<TargetChangedArgs>(
        ActorEvents::Name(ActorEvents::kTargetChanged),
        engine::EventHandler<TargetChangedArgs>::Bind<&LookController::OnTargetChanged>(self), on);
    Events->Listen<LockChangedEventArgs>(
        ActorEvents::Name(ActorEvents::kLockChanged),
        engine::EventHandler<LockChangedEventArgs>::Bind<&LookController::OnLockChanged>(self), on);
}

void LookController::OnEnable() {
    ActorComponent::OnEnable();
    ActivateHead();
}

void LookController::OnDisable() {
    ActorComponent::OnDisable();
    if (IsInitialized()) DeactivateHead(false);
}

void LookController::StartRamp(const WeightRamp& ramp) {
    // A ramp without a total time is switched off and leaves Weight as it is. The coroutine runs
    // on the actor, not on this component, so it is the actor that has to be active.
    if (ramp.TotalTime <= 0.0f || !Actor() || !Actor()->gameObject()->activeInHierarchy()) return;
    if (ramp.TotalTime < ramp.FadeTime) LOG_WARN(engine::Box(Ref<LookController>(this)), BodyTexts::RampFadeLongerThanTotal);
    Actor()->StartCoroutine(RampRoutine(ramp));
}

engine::Routine LookController::RampRoutine(WeightRamp ramp) {
    const int32_t number = ++WeightCounter;
    const Ref<LookController> self(this);
    Tweens::Kill(engine::Box(self), std::string(BodyTexts::WeightProperty));
    Weight = ramp.StartWeight;
    if (const float hold = ramp.TotalTime - ramp.FadeTime; hold > 0.0f) {
        co_yield CoroutineUtil::WaitForSeconds(hold);
        // During the hold this object may have been destroyed, or a newer ramp or ResetWeight may
        // have raised the counter; going on would then overwrite a weight that is no longer this
        // ramp's to set.
        if (!self || WeightCounter != number) co_return;
    }
    if (ramp.FadeTime > 0.0f) {
        if (auto tween = Tweens::To<float>(self, std::string(BodyTexts::WeightProperty), ramp.FadeTime, 1.0f))
            tween->SetConflictFlags(-1).SetEase(ramp.Ease);
    } else {
        Weight = 1.0f;
    }
}

void LookController::ResetWeight() {
    // Raising the number ends a ramp still in its hold, and the kill ends one already fading;
    // either step alone would let the other kind change Weight later.
    ++WeightCounter;
    Tweens::Kill(engine::Box(Ref<LookController>(this)), std::string(BodyTexts::WeightProperty));
    Weight = 1.0f;
}

void LookController::ActivateHead() {
    active_ = true;
    // A smooth return to the rest pose may still be running on the transform and would work
    // against UpdateHead.
    Tweens::Kill(engine::Box(transform()));
    StartRamp(GainTargetRamp);
    for (const auto& animation : Animations) {
        if (!animation) continue;
        for (const auto& state : *animation) {
            // Varied speeds and start times keep heads with the same animation from moving in
            // step.
            state->set_speed(engine::Random::Range(0.9f, 1.1f));
            state->set_time(engine::Random::Range(0.0f, 1.0f) * state->length());
        }
        animation->Play();
    }
}

void LookController::DeactivateHead(bool smooth) {
    // With the flag cleared LateUpdate leaves the head alone, so it cannot overwrite the return to
    // the rest pose.
    active_ = false;
    ResetRotation(smooth);
    for (const auto& animation : Animations)
        if (animation) animation->Stop();
}

void LookController::ResetRotation(bool smooth) {
    ResetWeight();
    const auto head = transform();
    Tweens::Kill(engine::Box(head), std::string(PropertyNames::LocalRotation));
    if (smooth && LoseTargetRamp.TotalTime > 0.0f)
        Tweens::To<Quaternion>(head, std::string(PropertyNames::LocalRotation), LoseTargetRamp.TotalTime,
                               InitialLocalRotation);
    else
        head->set_localRotation(InitialLocalRotation);
}

void LookController::LateUpdate() {
    if (!IsInitialized() || !active_ || !Actor()) return;
    if (EyeTransform && EyeMotion) UpdateEyes();
    UpdateHead();
    // This comes after UpdateHead, so a new sway takes effect in the next frame. With Sway on it
    // replaces whatever LookOffset.x held.
    SwayValue = Wave(engine::Time::timeSinceLevelLoad() + SwayPhase, SwayPeriod, SwayAmplitude);
    if (Sway) LookOffset.x = SwayValue;
}

void LookController::UpdateHead() {
    const auto body = Actor()->transform();
    const auto head = transform();
    Vector3 point;
    if (TrackTarget && LookTarget) {
        point = LookTarget->transform()->position();
    } else if (WorldOffset) {
        // The offset's z runs along world x and its x along world z. At scale 1 the default (0, 1,
        // 5) therefore lies 5 along x and 1 up, whichever way the body faces.
        const Vector3 scale = body->localScale();
        point = body->position() + Vector3(LookOffset.z * scale.x, LookOffset.y * scale.y, LookOffset.x * scale.z);
    } else {
        point = body->TransformPoint(LookOffset);
    }
    const Quaternion bodyRotation = body->rotation();
    // Both this and look are relative to the body, so the limits below apply to the head's turn
    // against the body and not against the world. World up is brought into body space to keep the
    // look upright when the body tilts.
    const Quaternion current = Quaternion::Inverse(bodyRotation) * head->rotation();
    const Quaternion look = Quaternion::LookRotation(body->InverseTransformPoint(point + TargetOffset),
                                                     body->InverseTransformDirection(Vector3::up()));
    engine::DebugDraw::DrawLine(body->position(), point, engine::Color::gray());

    const Vector3 lookEuler = look.eulerAngles();
    // Euler angles can come as 0 to 360, so 350 becomes -10. Negative pitch looks up, which makes
    // -UpLimit the lower bound: the defaults allow -75 to 45.
    float pitch = Signed(lookEuler.x);
    if (!(pitch > -UpLimit.Degrees() && pitch < DownLimit.Degrees()))
        pitch = Mathf::Clamp(pitch, -UpLimit.Degrees(), DownLimit.Degrees());
    float yaw = Signed(lookEuler.y);
    if (std::fabs(yaw) >= YawLimit.Degrees()) yaw = Mathf::Clamp(yaw, -YawLimit.Degrees(), YawLimit.Degrees());
    // A head turned well to one side comes back through the front rather than swinging round behind.
    const float currentYaw = Signed(current.eulerAngles().y);
    // With the head at 100 and the goal at -100, the short way is 160 degrees round the back, so
    // the head aims at 0 first. Once it is within 20 of the front the real goal applies again, and
    // the short way then leads through the front.
    if (SignOf(yaw) != SignOf(currentYaw) && std::fabs(Mathf::DeltaAngle(yaw, currentYaw)) > 90.0f &&
        std::fabs(currentYaw) > 20.0f)
        yaw = 0.0f;

    // The coupling is added after the clamps and can pass them: a yaw of 60 gains 3 of pitch, 6 of
    // yaw and 18 of roll, and a yaw of 120 becomes 132.
    const Vector3 euler = Vector3(pitch, yaw, Signed(lookEuler.z)) + YawCoupling * yaw;
    Quaternion target = bodyRotation * Quaternion::Euler(euler);
    const float angle = Quaternion::Angle(head->rotation(), target);
    if (angle > SnapAngle && Weight < 1.0f) ResetWeight();
    const float step = TurnSpeed * Weight * engine::Time::deltaTime();
    // At weight 1 and a frame of 0.02 seconds step is 10, so a head 40 degrees off goes a quarter
    // of the way; at weight 0.03 step is 0.3. A head within one step takes the target exactly,
    // which also keeps a zero angle out of the division.
    if (angle > step) target = Quaternion::Slerp(head->rotation(), target, step / angle);
    head->set_rotation(target);
}

void LookController::DrawEyeMode() {
    // Mode 1 comes between the others whenever the mask allows it. From mode 1 the draw is random
    // and may give 1 again.
    if (CurrentMode != 1 && (ModeMask & 1)) {
        CurrentMode = 1;
    } else {
        bool found = false;
        // The cap ends the loop for a mask with none of the five mode bits, such as 32, where no
        // draw can match.
        for (int draw = 0; draw < kEyeModeDraws && !found; ++draw) {
            const int32_t mode = kEyeModes[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(kEyeModes.size())))];
            if (mode & ModeMask) {
                CurrentMode = mode;
                found = true;
            }
        }
        if (!found) {
            LOG_WARN(engine::Box(Ref<LookController>(this)), BodyTexts::NoEyeModeDrawn);
            CurrentMode = 1;
        }
    }
    const auto range = ModeDurations.find(CurrentMode);
    const float duration = range == ModeDurations.end() ? 0.0f : engine::Random::Range(range->second[0], range->second[1]);
    NextModeTime = engine::Time::time() + duration;
}

void LookController::UpdateEyes() {
    if (ModeMask == 0) return;
    const float now = engine::Time::time();
    if (now >= NextModeTime) DrawEyeMode();
    const float dt = engine::Time::deltaTime();
    Vector3& e = EyeEuler;
    Vector3& a = EyeAmplitude;
    switch (CurrentMode) {
        // One axis swings while the other two fade, which blends out the previous mode. The
        // amplitude grows by 60 per second: from 0 it reaches 90 after 1.5 seconds, a swing of
        // about 29 degrees either way.
        case 2:
            e.x *= kDecay, e.z *= kDecay, a.x *= kDecay, a.z *= kDecay;
            e.y = Wave(now, 0.08f, a.y);
            if (a.y <= 90.0f) a.y += 60.0f * dt;
            break;
        case 4:
        case 8: {
            const bool quick = CurrentMode == 4;
            e.x *= kDecay, e.y *= kDecay, a.x *= kDecay, a.y *= kDecay;
            e.z = Wave(now, quick ? 0.03f : 0.3f, a.z);
            if (a.z <= (quick ? 90.0f : 100.0f)) a.z += 60.0f * dt;
            break;
        }
        case 16:
            e.y *= kDecay, e.z *= kDecay, a.y *= kDecay, a.z *= kDecay;
            // The added third shifts the centre of the swing: at an amplitude of 60 the angle runs
            // between about 1 and 39 degrees.
            e.x = Wave(now, 0.3f, a.x) + a.x / 3.0f;
            if (a.x <= 60.0f) a.x += 60.0f * dt;
            break;
        default:
            e = e * kDecay;
            a = a * kDecay;
            break;
    }
    EyeTransform->set_localEulerAngles(EyeEuler);
}

void LookController::OnTargetChanged(const engine::Box&, const std::shared_ptr<TargetChangedArgs>& args) {
    if (!args || args->Kind() != kSecondaryTarget) return;
    // Stored even while tracking is off, so the target is up to date when the tracking lock is
    // freed.
    LookTarget = args->Current();
    if (!TrackTarget) return;
    const bool had = static_cast<bool>(args->Previous());
    const bool has = static_cast<bool>(args->Current());
    StartRamp(!had && has ? GainTargetRamp : (had && !has ? LoseTargetRamp : SwitchTargetRamp));
}

void LookController::OnLockChanged(const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
    if (!args || !Locks) return;
    const std::string& key = args->Key;
    if (IsKey(key, BodyTexts::ActivityLockA) || IsKey(key, BodyTexts::ActivityLockB)) {
        // Both activity locks have to be free for the head to run. Comparing with active_ keeps
        // repeated events from restarting the ramp and the animations.
        const bool free = Locks->IsFree(Key(BodyTexts::ActivityLockA)) && Locks->IsFree(Key(BodyTexts::ActivityLockB));
        if (free && !active_)
            ActivateHead();
        else if (!free && active_)
            DeactivateHead(true);
    } else if (IsKey(key, BodyTexts::LayerLock)) {
        gameObject()->set_layer(args->Free ? OriginalLayer : kHiddenLayer);
    } else if (IsKey(key, BodyTexts::TrackingLock)) {
        TrackTarget = args->Free;
        if (args->Free) StartRamp(GainTargetRamp);
    } else if (IsKey(key, BodyTexts::DirectionLock)) {
        const float z = std::fabs(LookOffset.z);
        const float side = args->Data.Is<float>() ? args->Data.As<float>() : 0.0f;
        if (args->Free) {
            WorldOffset = false;
            LookOffset.z = z;
        } else if (side != 0.0f) {
            WorldOffset = true;
            // With a z of 5, a side of -1 and scale 1, the head looks at a point 5 units along
            // negative world x, however the body turns.
            LookOffset.z = z * Mathf::Sign(side);
            StartRamp(SwitchTargetRamp);
        } else {
            // A held lock with a side of 0, or with data that is not a float, puts the point
            // behind the body, where the yaw limit in UpdateHead stops the head.
            WorldOffset = false;
            LookOffset.z = -z;
        }
    }
}

} // namespace skarvel

// The ramps' Ease, the three angle limits and ModeDurations are not registered here, so they keep
// their initial values unless code sets them.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<WeightRamp>("skarvel.WeightRamp")
        .Field("StartWeight", &WeightRamp::StartWeight)
        .Field("TotalTime", &WeightRamp::TotalTime)
        .Field("FadeTime", &WeightRamp::FadeTime);
    engine::Registration::Class<LookController>("skarvel.LookController")
        .Base<ActorComponent>()
        .Field("TrackTarget", &LookController::TrackTarget)
        .Field("EyeMotion", &LookController::EyeMotion)
        .Field("ModeMask", &LookController::ModeMask)
        .Field("LookTarget", &LookController::LookTarget)
        .Field("LookOffset", &LookController::LookOffset)
        .Field("WorldOffset", &LookController::WorldOffset)
        .Field("Sway", &LookController::Sway)
        .Field("SwayValue", &LookController::SwayValue)
        .Field("SwayPeriod", &LookController::SwayPeriod)
        .Field("SwayAmplitude", &LookController::SwayAmplitude)
        .Field("SwayPhase", &LookController::SwayPhase)
        .Field("InitialLocalRotation", &LookController::InitialLocalRotation)
        .Field("TurnSpeed", &LookController::TurnSpeed)
        .Field("Weight", &LookController::Weight)
        .Field("TargetOffset", &LookController::TargetOffset)
        .Field("SwitchTargetRamp", &LookController::SwitchTargetRamp)
        .Field("LoseTargetRamp", &LookController::LoseTargetRamp)
        .Field("GainTargetRamp", &LookController::GainTargetRamp)
        .Field("SnapAngle", &LookController::SnapAngle)
        .Field("WeightCounter", &LookController::WeightCounter)
        .Field("EyeTransform", &LookController::EyeTransform)
        .Field("OriginalLayer", &LookController::OriginalLayer)
        .Field("CurrentMode", &LookController::CurrentMode)
        .Field("EyeEuler", &LookController::EyeEuler)
        .Field("EyeAmplitude", &LookController::EyeAmplitude)
        .Field("NextModeTime", &LookController::NextModeTime)
        .Field("YawCoupling", &LookController::YawCoupling)
        .Field("Animations", &LookController::Animations)
        .Field("Locks", &LookController::Locks, {.attributes = InjectAttribute::Mark()});
}
