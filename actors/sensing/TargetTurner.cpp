/*
 * Swings this transform a little further towards the secondary target on each update, unless a
 * lock holds it. CanTurn caches the answer of the lock registry: it is recomputed on enabling and
 * on change events for one of the lock keys, so Update does not query the registry. Update then
 * picks the planar turn, which writes one local Euler angle and remembers it, or the free turn,
 * which starts from the present world rotation. Both turns use the target without testing it, so
 * they rely on Update's checks.
 */
#include "actors/sensing/TargetTurner.h"

#include <cmath>
#include <limits>

#include "actors/awareness/TargetAwareness.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/locks/LockRegistry.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

void TargetTurner::Initialize() {
    ActorComponent::Initialize();
    // The planar turn writes y and z back from here and replaces x alone.
    InitialEuler = transform()->localEulerAngles();
}

void TargetTurner::OnEnable() {
    ActorComponent::OnEnable();
    // Asks the registry afresh, as the cached flag may date from before the component was
    // disabled.
    if (Locks) RefreshLocks();
}

void TargetTurner::SetListening(bool on) {
    ActorComponent::SetListening(on);
    if (!Events) return;
    Events->Listen<LockChangedEventArgs>(
        ActorEvents::Name(ActorEvents::kLockChanged),
        engine::EventHandler<LockChangedEventArgs>::Bind<&TargetTurner::OnLockChanged>(engine::Ref<TargetTurner>(this)),
        on);
}

void TargetTurner::OnLockChanged(const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
    if (!args) return;
    for (std::string_view key : LockKeys)
        if (engine::OrdinalIgnoreCaseEqual{}(args->Key, key)) {
            // One freed key does not prove the others free, so all of them are looked up again.
            RefreshLocks();
            return;
        }
}

void TargetTurner::RefreshLocks() {
    CanTurn = true;
    for (std::string_view key : LockKeys)
        if (!Locks->IsFree(std::string(key))) {
            CanTurn = false;
            return;
        }
}

void TargetTurner::Update() {
    if (!CanTurn || !Awareness || !Awareness->SecondaryTarget()) return;
    if (Planar) TurnPlanar();
    else TurnFree();
}

void TargetTurner::TurnPlanar() {
    const Vector3 worldDirection = Awareness->SecondaryTarget()->transform()->position() - Actor()->transform()->position();
    const auto parent = transform()->parent();
    // The result is written as a local angle, so the direction must be in the parent's space
    // first.
    const Vector3 d = parent ? parent->InverseTransformDirection(worldDirection) : worldDirection;
    // Only x and y count: a direction of (1, 1, 0) gives -45 degrees, (1, 0, 0) gives 0.
    Angle target = Angle::FromRadians(-std::atan2(d.y, d.x));
    target.ConvertTo(AngleUnit::Degrees);
    if (MaxTurnSpeed != kInfinity) {
        const float step = MaxTurnSpeed * engine::Time::deltaTime();
        const float delta = CurrentAngle.DeltaTo(target);
        // At 500 degrees per second and a frame of 0.02 s the step is 10, so a delta of -35 turns
        // by -10.
        if (std::fabs(delta) > step) target = CurrentAngle.Add(std::copysign(step, delta));
    }
    transform()->set_localEulerAngles(Vector3(target.Degrees(), InitialEuler.y, InitialEuler.z));
    // Stores the limited angle, not the wanted one, so the next frame goes on from what was
    // applied.
    CurrentAngle = target;
}

void TargetTurner::TurnFree() {
    // With both at the same position the added z leaves (0, 0, -1), so there is still a direction
    // to look along.
    const Vector3 d = Awareness->SecondaryTarget()->transform()->position() - Actor()->transform()->position() +
                      Vector3(0.0f, 0.0f, -1.0f);
    Quaternion look = Quaternion::LookRotation(d);
    if (MaxAngle < 180.0f) {
        const Vector3 forward = Actor()->transform()->forward();
        const float angle = Vector3::Angle(forward, d);
        // With MaxAngle 60 and a target 90 degrees off, the look goes two thirds of the way from
        // forward.
        if (angle > MaxAngle) look = Quaternion::Slerp(Quaternion::LookRotation(forward), look, MaxAngle / angle);
    }
    // Infinity must skip this: multiplied by a frame time of zero it would give NaN.
    if (MaxTurnSpeed != kInfinity)
        look = Quaternion::RotateTowards(transform()->rotation(), look, MaxTurnSpeed * engine::Time::deltaTime());
    transform()->set_rotation(look);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TargetTurner;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<TargetTurner>("skarvel.TargetTurner")
        .Base<skarvel::ActorComponent>()
        .Field("CanTurn", &TargetTurner::CanTurn)
        .Field("Planar", &TargetTurner::Planar)
        .Field("MaxTurnSpeed", &TargetTurner::MaxTurnSpeed)
        .Field("MaxAngle", &TargetTurner::MaxAngle)
        .Field("InitialEuler", &TargetTurner::InitialEuler)
        .Field("Awareness", &TargetTurner::Awareness, inject)
        .Field("Locks", &TargetTurner::Locks, inject);
}
