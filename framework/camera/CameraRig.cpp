/*
 * Moves a camera parent smoothly after a followed object, or lets it coast when following is off.
 * LateUpdate picks Follow or Drift; Follow builds Goal from the target, flagged objects,
 * look-ahead and height offset, lets the constraints limit it, then damps the position towards it.
 * Each parameter has three copies: the configured field, the working Current value that tweens
 * change, and the Applied copy that reveals edits to the configured one. Events only store
 * requests and lists for the next Follow. ResetToTarget has to run first, as it subscribes the
 * events and fills the working values.
 */
#include "framework/camera/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log/Log.h"
#include "core/math/MathUtil.h"
#include "engine/lang/StaticState.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraRigTexts.h"
#include "framework/events/GameEvents.h"
#include "framework/objects/KeyObjects.h"
#include "tween/ease/Easing.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace Texts = CameraRigTexts;

namespace {
Ref<CameraRig> current;
[[maybe_unused]] const bool rigStateRegistered = engine::StaticState::Register(
    "CameraRig", [] { current = {}; }, [] { return current.IsEmpty(); });

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Parameter names in index order: 0 the height offset, 1 and 2 the look-ahead distance, 3 and 4 its speed.
constexpr const char* kParameters[] = {Texts::HeightOffset, Texts::LookAheadDistanceX, Texts::LookAheadDistanceY,
                                       Texts::LookAheadSpeedX, Texts::LookAheadSpeedY};
constexpr const char* kWeights[] = {Texts::WeightX, Texts::WeightY, Texts::WeightZ};

// Returns -1 for an unknown name. The indices must stay in step with kParameters, WorkingValue and
// DefaultValue.
int32_t ParameterIndex(const std::string& name) {
    for (int32_t i = 0; i < 5; ++i)
        if (name == kParameters[i]) return i;
    return -1;
}

template <class V, class Get, class Set>
void RegisterProperty(const char* name, Get get, Set set) {
    PropertyRegistry::Register<CameraRig, V>(name, ValueGetter<CameraRig, V>::FromFunction(get),
                                             ValueSetter<CameraRig, V>::FromFunction(set));
}

int32_t SignOf(float value) { return value >= 0.0f ? 1 : -1; }  // sign of 0 is +1
// A positive Fade makes a lower bound (-1), a negative one an upper bound (+1), and 0 pins the
// axis to the value.
int32_t ConstraintSign(const AxisConstraint& c) { return c.Fade == 0.0f ? 0 : SignOf(-c.Fade); }
// The goal coordinate a constraint's axis names: 2 x, 4 y, anything else z.
int32_t AxisIndex(int32_t axis) { return axis == 2 ? 0 : axis == 4 ? 1 : 2; }
} // namespace

void CameraRig::RegisterTweenProperties() {
    // WeightX is registered first and together with the rest, so finding it means the whole set is
    // there.
    if (!PropertyRegistry::Find<CameraRig, float>(Texts::WeightX).IsNull()) return;
    for (int32_t i = 0; i < 3; ++i)
        RegisterProperty<float>(kWeights[i], [i](CameraRig& rig) { return rig.Weights[static_cast<size_t>(i)]; },
                                [i](CameraRig& rig, const float& v) { rig.Weights[static_cast<size_t>(i)] = v; });
    RegisterProperty<Vector3>(Texts::Stiffness, [](CameraRig& rig) { return rig.CurrentStiffness; },
                              [](CameraRig& rig, const Vector3& v) { rig.CurrentStiffness = v; });
    RegisterProperty<float>(Texts::HeightOffset, [](CameraRig& rig) { return rig.CurrentHeightOffset; },
                            [](CameraRig& rig, const float& v) { rig.CurrentHeightOffset = v; });
    RegisterProperty<Vector2>(Texts::LookAheadSpeed, [](CameraRig& rig) { return rig.CurrentLookAheadSpeed; },
                              [](CameraRig& rig, const Vector2& v) { rig.CurrentLookAheadSpeed = v; });
    RegisterProperty<Vector2>(Texts::LookAheadDistance, [](CameraRig& rig) { return rig.CurrentLookAheadDistance; },
                              [](CameraRig& rig, const Vector2& v) { rig.CurrentLookAheadDistance = v; });
    // Parameters 1 to 4 as float properties too, so every parameter name tweens.
    for (int32_t i = 1; i < 5; ++i)
        RegisterProperty<float>(kParameters[i], [i](CameraRig& rig) { return *rig.WorkingValue(kParameters[i]); },
                                [i](CameraRig& rig, const float& v) { *rig.WorkingValue(kParameters[i]) = v; });
}

// ---- lookup and accessors ---------------------------------------------------

Ref<CameraRig> CameraRig::Find() {
    // A reference to a destroyed rig tests false, so a new lookup starts by itself.
    if (current) return current;
    if (const auto camera = engine::Camera::main()) {
        if (const auto parent = camera->transform()->parent()) current = parent->GetComponent<CameraRig>();
    }
    // A main camera without a parent rig goes on to the first rig in the scene.
    if (!current) current = engine::Object::FindObjectOfType<CameraRig>();
    if (!current) LOG_ERROR(engine::Type::Of<CameraRig>(), Texts::NoRig);
    return current ? current : Ref<CameraRig>();
}

// Hands out an empty reference instead of one to a destroyed rig.
Ref<CameraRig> CameraRig::get_Current() { return current ? current : Ref<CameraRig>(); }

Ref<engine::GameObject> CameraRig::GetEffectiveTarget() const { return Target ? Target : KeyObjects::GetFocus(); }

const std::vector<Ref<engine::Camera>>& CameraRig::get_Camera() {
    // A flag rather than a test for an empty list, so a rig without cameras is not searched again
    // on each call. Cameras added later are not picked up.
    if (!camerasFound_) {
        cameras_ = GetComponentsInChildren<engine::Camera>();
        camerasFound_ = true;
    }
    return cameras_;
}

Ref<CameraAspectFitter> CameraRig::get_AspectFitter() {
    if (!fitter_) fitter_ = GetComponent<CameraAspectFitter>();
    return fitter_ ? fitter_ : Ref<CameraAspectFitter>();
}

// ---- parameters -------------------------------------------------------------

float* CameraRig::WorkingValue(const std::string& name) {
    switch (ParameterIndex(name)) {
        case 0: return &CurrentHeightOffset;
        case 1: return &CurrentLookAheadDistance.x;
        case 2: return &CurrentLookAheadDistance.y;
        case 3: return &CurrentLookAheadSpeed.x;
        case 4: return &CurrentLookAheadSpeed.y;
        default: LOG_ERROR(Ref<CameraRig>(this), Texts::UnknownParameter, name); return nullptr;
    }
}

// Expects an index from 0 to 4. Any other value would read as 4, so the caller has to reject -1
// first.
float CameraRig::DefaultValue(int32_t index) const {
    switch (index) {
        case 0: return HeightOffset;
        case 1: return LookAheadDistance.x;
        case 2: return LookAheadDistance.y;
        case 3: return LookAheadSpeed.x;
        default: return LookAheadSpeed.y;
    }
}

void CameraRig::SetParameter(const std::string& name, float value) {
    if (float* working = WorkingValue(name)) *working = value;
}

float CameraRig::GetParameter(const std::string& name) {
    const float* working = WorkingValue(name);
    return working ? *working : kNaN;
}

float CameraRig::GetParameterDefault(const std::string& name) {
    const int32_t index = ParameterIndex(name);
    if (index < 0) {
        LOG_ERROR(Ref<CameraRig>(this), Texts::UnknownParameter, name);
        return kNaN;
    }
    return DefaultValue(index);
}

// The duration follows from the distance: from -1 to 4 at speed 2.5 takes 2 seconds. It is
// measured before the running tween of the same name is completed, while the returned value is
// read after that.
float CameraRig::TweenParameter(const std::string& name, float value, float speed) {
    const float before = GetParameter(name);
    if (std::isnan(before)) return kNaN;
    RegisterTweenProperties();
    const float duration = std::abs(value - before) / speed;
    const Ref<CameraRig> self(this);
    Tweens::Complete(engine::Box(self), name);
    const float result = GetParameter(name);
    // Completing the old tween may have changed the value, so it is set even though the first
    // reading already equalled the wanted one.
    if (duration == 0.0f) {
        SetParameter(name, value);
        return result;
    }
    if (auto tween = Tweens::To<float>(self, name, duration, value)) tween->SetEase(Easing::GetEase(1, 2));
    return result;
}

float CameraRig::TweenParameterFromDefault(const std::string& name, float speed) {
    const float target = GetParameterDefault(name);
    if (std::isnan(target)) return kNaN;
    return TweenParameter(name, target, speed);
}

// ---- events -----------------------------------------------------------------

void CameraRig::SubscribeEvents(bool add) {
    const Ref<CameraRig> self(this);
    GameEvents::Bus().Subscribe<FlagEventArgs>(
        GameEvents::kPhysicsFlagChanged, engine::EventHandler<FlagEventArgs>::Bind<&CameraRig::OnFlagEvent>(self),
        add);
    GameEvents::Bus().Subscribe<PositionEventArgs>(
        GameEvents::kCameraLookAhead,
        engine::EventHandler<PositionEventArgs>::Bind<&CameraRig::OnPositionEvent>(self), add);
}

void CameraRig::OnFlagEvent(const engine::Box&, const std::shared_ptr<FlagEventArgs>& args) {
    if (!args) return;
    if (args->Value()) AddFlaggedObject(args->Target());
    else RemoveFlaggedObject(args->Target());
}

void CameraRig::AddFlaggedObject(const Ref<engine::Transform>& target) {
    // Keeps the entries unique; a repeated flag event would otherwise give the object double
    // weight in FlaggedPull.
    if (std::find(FlaggedObjects.begin(), FlaggedObjects.end(), target) == FlaggedObjects.end())
        FlaggedObjects.push_back(target);
}

void CameraRig::RemoveFlaggedObject(const Ref<engine::Transform>& target) {
    FlaggedObjects.erase(std::remove(FlaggedObjects.begin(), FlaggedObjects.end(), target), FlaggedObjects.end());
}

// Accepts events for the followed object only. A zero component leaves an earlier request on that
// axis alone, so separate events can ask for x and y in the same frame; for one axis the last
// non-zero value wins.
void CameraRig::OnPositionEvent(const engine::Box&, const std::shared_ptr<PositionEventArgs>& args) {
    if (!FollowEnabled || !args) return;
    const auto target = GetEffectiveTarget();
    if (!target || !(args->Target() == target->transform())) return;
    if (args->Position().x != 0.0f) LookAheadRequest.x = args->Position().x;
    if (args->Position().y != 0.0f) LookAheadRequest.y = args->Position().y;
}

// ---- frame ------------------------------------------------------------------

void CameraRig::CopyConfiguredValues() {
    CurrentHeightOffset = AppliedHeightOffset = HeightOffset;
    CurrentStiffness = AppliedStiffness = Stiffness;
    CurrentLookAheadDistance = AppliedLookAheadDistance = LookAheadDistance;
    CurrentLookAheadSpeed = AppliedLookAheadSpeed = LookAheadSpeed;
}

// Jumps to the focus without smoothing and keeps the rig's own depth. The values are copied first
// because the height offset is used here: a focus at y 5 with offset -1 puts the rig at y 4. Fixed
// constraints come last so that they override the focus position.
void CameraRig::ResetToTarget() {
    SubscribeEvents(true);
    RegisterTweenProperties();
    CopyConfiguredValues();
    const auto t = transform();
    if (const auto focus = KeyObjects::GetFocus()) {
        const Vector3 at = focus->transform()->position();
        t->set_position({at.x, at.y + CurrentHeightOffset, t->position().z});
    }
    t->set_rotation(engine::Quaternion::identity());
    ApplyAxisConstraints();
}

void CameraRig::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // Follow divides by dt, so a stopped clock must not reach it. Pending look-ahead requests
    // survive until time runs again.
    if (dt == 0.0f) return;
    const auto target = GetEffectiveTarget();
    // Follow uses the target without testing it and relies on this check.
    if (!target || !target->activeInHierarchy()) return;
    if (FollowEnabled) Follow(dt);
    else Drift(dt);
}

// Carries on with the velocity that Follow last measured, capped at MaxDriftSpeed. The decay is
// exponential and so independent of the frame rate: with stiffness 2.5 about 37 percent is left
// after 0.4 seconds.
void CameraRig::Drift(float dt) {
    if (Velocity.sqrMagnitude() > MaxDriftSpeed * MaxDriftSpeed) Velocity = Velocity.normalized() * MaxDriftSpeed;
    const auto t = transform();
    t->set_position(t->position() + Velocity * dt);
    // The working stiffness, so that a stiffness tween acts.
    Velocity.x *= std::exp(-CurrentStiffness.x * dt);
    Velocity.y *= std::exp(-CurrentStiffness.y * dt);
    Velocity.z *= std::exp(-CurrentStiffness.z * dt);
    // Following starts from rest when it is switched on again, not with the spring speed of an
    // earlier chase.
    SmoothVelocity = Vector3();
}

Vector3 CameraRig::FlaggedPull() const {
    Vector3 sum;
    float weights = 0.0f;
    for (const auto& flagged : FlaggedObjects) {
        Vector3 d = flagged->position() - Goal;
        d.x *= FlaggedOffsetScale.x;
        d.y *= FlaggedOffsetScale.y;
        const float w = 1.0f - FlaggedRange->InverseLerp(d.magnitude());
        sum += d * w;
        weights += w;
    }
    // With no object in range the weights add up to 0, and the division below must not happen.
    if (!(weights > 0.0f)) return Vector3();
    const Vector3 average = sum / weights;
    return average * 0.5f * (1.0f - FlaggedRange->InverseLerp(average.magnitude()));
}

void CameraRig::Follow(float dt) {
    const auto t = transform();
    Vector3 position = t->position();
    // Measured from the real movement, including moves made by other code since the last Follow.
    // Drift starts from this value.
    Velocity = (position - LastPosition) / dt;
    LastPosition = position;

    const engine::Box self(Ref<CameraRig>(this));
    // Only an edit of the configured value differs from its Applied copy; a tween changes just the
    // Current value and is left running. An edit kills the tween, which would otherwise write over
    // the new value.
    if (AppliedHeightOffset != HeightOffset) {
        Tweens::Kill(self, std::string(Texts::HeightOffset));
        CurrentHeightOffset = AppliedHeightOffset = HeightOffset;
    }
    if (AppliedStiffness != Stiffness) {
        Tweens::Kill(self, std::string(Texts::Stiffness));
        CurrentStiffness = AppliedStiffness = Stiffness;
    }
    if (AppliedLookAheadDistance != LookAheadDistance) {
        // The pair can be tweened as a whole or by component, so all three names have to be
        // stopped.
        for (const char* name : {Texts::LookAheadDistance, Texts::LookAheadDistanceX, Texts::LookAheadDistanceY})
            Tweens::Kill(self, std::string(name));
        CurrentLookAheadDistance = AppliedLookAheadDistance = LookAheadDistance;
    }
    if (AppliedLookAheadSpeed != LookAheadSpeed) {
        for (const char* name : {Texts::LookAheadSpeed, Texts::LookAheadSpeedX, Texts::LookAheadSpeedY})
            Tweens::Kill(self, std::string(name));
        CurrentLookAheadSpeed = AppliedLookAheadSpeed = LookAheadSpeed;
    }

    // The sign of the request chooses the side and its size scales the speed. A request of -0.5
    // with distance 10 and speed 10 heads for -10 at 5 units per second; without a request the
    // value returns to 0.
    auto lookAhead = [&](float request, float distance, float speed, float returnSpeed, float value) {
        if (request != 0.0f)
            return MathUtil::MoveTowardsPerSecond(value, distance * static_cast<float>(SignOf(request)),
                                                  speed * std::abs(request));
        return MathUtil::MoveTowardsPerSecond(value, 0.0f, returnSpeed);
    };
    LookAhead.x = lookAhead(LookAheadRequest.x, CurrentLookAheadDistance.x, CurrentLookAheadSpeed.x,
                            LookAheadReturnSpeed.x, LookAhead.x);
    LookAhead.y = lookAhead(LookAheadRequest.y, CurrentLookAheadDistance.y, CurrentLookAheadSpeed.y,
                            LookAheadReturnSpeed.y, LookAhead.y);
    // A request lasts for one Follow, so the sender has to repeat it to keep the look-ahead
    // growing.
    LookAheadRequest = Vector3();

    Goal = GetEffectiveTarget()->transform()->position();
    // Objects destroyed without a flag event leave the list here.
    FlaggedObjects.erase(std::remove_if(FlaggedObjects.begin(), FlaggedObjects.end(),
                                        [](const Ref<engine::Transform>& flagged) { return !flagged; }),
                         FlaggedObjects.end());
    if (!FlaggedObjects.empty()) Goal += FlaggedPull();
    // Drops the depth of the target and of the pull, so following leaves the rig's distance to the
    // scene alone.
    Goal.z = position.z;
    Goal += LookAhead;
    Goal.y += CurrentHeightOffset;

    // Has to come after Goal is complete, because the nearest bound is chosen by its distance to
    // Goal.
    const auto slots = GetAxisConstraints();
    // ApplySlot writes a factor only inside a slowing zone, so last frame's values must be
    // cleared.
    ConstraintFactors = Vector3(1.0f, 1.0f, 1.0f);
    ApplySlot(slots[0]);
    // A pinned axis skips its upper bound, which could otherwise move Goal off the fixed value.
    // Without a pin the upper bound is applied second and wins if the two conflict.
    if (!slots[0].IsFixed()) ApplySlot(slots[1]);
    ApplySlot(slots[2]);
    if (!slots[2].IsFixed()) ApplySlot(slots[3]);

    for (int axis = 0; axis < 3; ++axis) {
        const float e = Weights[static_cast<size_t>(axis)] * ConstraintFactors[axis];
        // A weight or factor of 0 leaves the axis where it is and also avoids dividing by 0 below.
        // With e = 1 and stiffness 2.5 the smoothing time is 0.4 seconds; with e = 0.5 it is 0.8.
        if (!(e > 0.0f)) continue;
        // The working stiffness, so that a stiffness tween acts.
        position[axis] = engine::Mathf::SmoothDamp(position[axis], Goal[axis], SmoothVelocity[axis],
                                                   1.0f / (e * CurrentStiffness[axis]),
                                                   std::numeric_limits<float>::infinity(), dt);
    }
    t->set_position(position);
}

// ---- constraints --------------------------------------------------------------

int32_t CameraRig::AxisFlags(int32_t axis, int32_t sign) {
    if (axis == 2) return sign > 0 ? 1 : 0;
    return sign > 0 ? 3 : 2;
}

// Reduces any number of constraints to one per slot. A fixed constraint replaces whatever is held
// and is not displaced by a bound; among several fixed ones the last added wins. Among bounds the
// one nearest to Goal wins.
std::array<AxisConstraint, 4> CameraRig::GetAxisConstraints() const {
    std::array<AxisConstraint, 4> slots{};
    for (const AxisConstraint& c : Constraints) {
        const int32_t sign = ConstraintSign(c);
        AxisConstraint& held = slots[static_cast<size_t>(AxisFlags(c.Axis, sign))];
        const int32_t axis = AxisIndex(c.Axis);
        if (sign == 0 || held.IsEmpty()) held = c;
        else if (!held.IsFixed() && std::abs(c.Value - Goal[axis]) < std::abs(held.Value - Goal[axis])) held = c;
    }
    return slots;
}

void CameraRig::ApplySlot(const AxisConstraint& slot) {
    if (slot.IsEmpty()) return;
    const int32_t axis = AxisIndex(slot.Axis);
    const int32_t sign = ConstraintSign(slot);
    if (sign == 0) {
        Goal[axis] = slot.Value;
        return;
    }
    // For a lower bound d is negative while Goal is inside, for an upper bound positive, which
    // matches the constraint's sign.
    const float d = slot.Value - Goal[axis];
    // Beyond the bound, or close enough to snap to it.
    if (SignOf(d) != sign || std::abs(d) < 0.1f) {
        Goal[axis] = slot.Value;
        return;
    }
    if (std::abs(d) > std::abs(slot.Fade)) return;
    // The approach slows in proportion to the remaining distance. With a lower bound at 0, Fade 5
    // and Goal at 2, d is -2 and the factor 0.4.
    ConstraintFactors[axis] = engine::Mathf::Clamp01(std::abs(d / slot.Fade));
}

// Goal may be out of date here, but fixed constraints are chosen without regard to distance, so
// the result does not depend on it.
void CameraRig::ApplyAxisConstraints() {
    const auto slots = GetAxisConstraints();
    const auto t = transform();
    Vector3 position = t->position();
    if (slots[0].IsFixed()) position.x = slots[0].Value;
    if (slots[2].IsFixed()) position.y = slots[2].Value;
    t->set_position(position);
}

// Pass NaN as value to place the constraint relative to the rig: at x 20 a fade of 5 gives a lower
// bound at 15, a fade of -5 an upper bound at 25, and 0 pins the axis at 20.
void CameraRig::AddAxisConstraint(const std::string& key, int32_t axis, float value, float fade) {
    // No value: start exactly at the edge of the slowing zone.
    if (std::isnan(value)) value = transform()->position()[AxisIndex(axis)] - (fade != 0.0f ? fade : 0.0f);
    // Replaces an earlier constraint of the same key. Duration 0 leaves the axis weight untouched,
    // so updating a constraint does not restart a fade.
    RemoveAxisConstraint(key, 0.0f);
    Constraints.push_back(AxisConstraint{key, axis, value, fade});
}

// Shifts the edge inwards by half the visible width, as the constraint acts on the centre: an edge
// at 0 with a width of 50 gives 25. The width is read once, so a later change of screen shape
// needs a new call. Fade must be positive to make a lower bound.
void CameraRig::AddLeftBound(const std::string& key, float value, float fade) {
    const auto fitter = get_AspectFitter();
    AddAxisConstraint(key, 2, value + (fitter ? fitter->GetHalfFieldOfView() : 0.0f), fade);
}

// The mirror image of AddLeftBound. The fade is passed on unchanged, so it must be negative to
// make an upper bound.
void CameraRig::AddRightBound(const std::string& key, float value, float fade) {
    const auto fitter = get_AspectFitter();
    AddAxisConstraint(key, 2, value - (fitter ? fitter->GetHalfFieldOfView() : 0.0f), fade);
}

void CameraRig::RemoveAxisConstraint(const std::string& key, float duration) {
    auto found = std::find_if(Constraints.begin(), Constraints.end(),
                              [&](const AxisConstraint& c) { return c.Key == key; });
    if (found == Constraints.end()) return;
    // Tested here because SetWeight would leave the weight at 0 for such a duration and the axis
    // would stop following. It also has to run before the erase, which invalidates found.
    if (duration > 0.0f) SetWeight(found->Axis, duration);
    Constraints.erase(found);
}

void CameraRig::ClearConstraints(float duration) {
    Constraints.clear();
    if (duration > 0.0f) FadeInWeights(duration);
}

// Takes the same axis numbers as the constraints, read as bits 2, 4 and 8. If several are set,
// only the lowest counts; with none of them nothing happens.
void CameraRig::SetWeight(int32_t axisFlags, float duration) {
    const int32_t index = (axisFlags & 2) ? 0 : (axisFlags & 4) ? 1 : (axisFlags & 8) ? 2 : -1;
    if (index < 0) return;
    if (duration <= 0.0f) {
        Weights[static_cast<size_t>(index)] = 0.0f;
        return;
    }
    RegisterTweenProperties();
    // Starting from 0 lets the axis pick up speed gradually instead of rushing to a Goal that a
    // removed constraint had held back.
    Tweens::FromTo<float>(Ref<CameraRig>(this), std::string(kWeights[index]), duration, 0.0f, 1.0f);
}

void CameraRig::FadeInWeights(float duration) {
    if (duration <= 0.0f) {
        // Follow skips axes of weight 0, so the rig stands still until something raises the
        // weights again.
        Weights = {0.0f, 0.0f, 0.0f};
        return;
    }
    RegisterTweenProperties();
    auto group = Tweens::Create(Ref<CameraRig>(this));
    group->SetDuration(duration);
    for (const char* name : kWeights) group->Tween(std::string(name), 0.0f, 1.0f);
}

} // namespace skarvel

// Lists configured values only. The working copies are left out, as CopyConfiguredValues refills
// them each time the rig is enabled.
ENGINE_REGISTRATION {
    using skarvel::CameraRig;
    engine::Registration::Class<CameraRig>("skarvel.CameraRig")
        .Base<engine::MonoBehaviour>()
        .Field("HeightOffset", &CameraRig::HeightOffset)
        .Field("Stiffness", &CameraRig::Stiffness)
        .Field("LookAheadDistance", &CameraRig::LookAheadDistance)
        .Field("LookAheadSpeed", &CameraRig::LookAheadSpeed)
        .Field("LookAheadReturnSpeed", &CameraRig::LookAheadReturnSpeed)
        .Field("FollowEnabled", &CameraRig::FollowEnabled)
        .Field("Target", &CameraRig::Target)
        .Field("FlaggedOffsetScale", &CameraRig::FlaggedOffsetScale)
        .Field("MaxDriftSpeed", &CameraRig::MaxDriftSpeed);
}
