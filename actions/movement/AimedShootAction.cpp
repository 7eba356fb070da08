/*
 * Runs each shot as a routine: charge sound and animation, a delay, a turn, then the aim, the
 * spawn and a wait for the rest of the animation. SolveAim is used twice: CanExecute calls it from
 * the actor's position and reads only whether the target can be reached, and the routine calls it
 * again from the muzzle for the angle and speed it fires with. It draws random numbers, so the two
 * results can differ. After the delay and after the turn, StillValid decides whether the shot goes
 * on.
 */
#include "actions/movement/AimedShootAction.h"

#include <cmath>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/movement/MovementCommon.h"
#include "actions/movement/ShotCommon.h"
#include "actions/parts/BodyPartModule.h"
#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "core/math/MathUtil.h"
#include "core/objects/GameObjectUtil.h"
#include "core/physics/CollisionIgnore.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForSeconds.h"
#include "framework/physics/PhysicsObject.h"

namespace skarvel {

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

namespace {
/// A running target is led from this speed on, and never beyond the cap.
constexpr float kLeadFrom = 5.0f;
// Between the two bounds the lead is the target's own speed: 4 gives no lead, 12 gives 12, and 30
// gives 20.
constexpr float kLeadCap = 20.0f;
/// The distance at which the angle range reaches its end.
constexpr float kAngleDistance = 30.0f;
/// The solved speed's shot wanders up to this much, in radians (5 degrees).
constexpr float kSpeedModeJitter = 0.0872664601f;

// SolveAim takes a NaN or infinite solver result to mean that no arc exists.
bool Finite(float f) { return std::isfinite(f); }
} // namespace

AimedShootAction::AimedShootAction() : Animations(Shots::DefaultAnimations()) {
    set_Name(CommandWords::Shoot);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
}

// The target mode is written into the request before the target is read, and it stays there: the
// routine reads the target from the request again without setting the mode.
bool AimedShootAction::CanExecute(const std::shared_ptr<Request>& request) {
    auto& target = Movement::AsTargetRequest(request, "aimed shot");
    target.set_TargetMode(TargetMode);
    const auto object = target.GetTarget();
    if (!object) return false;
    const Vector3 position = Actor()->transform()->position();
    // Comparing squares avoids a root, and the default infinite MaxRange stays infinite when
    // squared, so it refuses no finite distance.
    if ((object->transform()->position() - position).sqrMagnitude() > MaxRange * MaxRange) return false;
    return !SolveAim(target, position).Unreachable;
}

void AimedShootAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(AimedShotRoutine(request));
}

// Stops the playback that the routine stored on this request, whether or not the shot succeeded. A
// request that ended before an animation started has nothing to stop.
void AimedShootAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    if (Animator && request->Playback) Animator->Stop(request->Playback);
}

// Casts a ray from the actor's position, not from the muzzle, and only as far as the target, so
// objects behind it do not count. With a prefab, only layers in the projectile's collision mask
// can block. A hit on the target's own body counts as a clear line.
bool AimedShootAction::LineOfSightBlocked(const Ref<engine::GameObject>& target) const {
    const Vector3 from = Actor()->transform()->position();
    const Vector3 to = target->transform()->position() - from;
    const int32_t mask = ProjectilePrefab ? GameObjectUtil::GetCollisionMask(ProjectilePrefab->gameObject())
                                          : engine::Physics::DefaultRaycastLayers;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, to.normalized(), hit, to.magnitude(), mask)) return false;
    return PhysicsUtil::GetBodyObject(hit.collider()) != target;
}

// Returns the downward pull as a positive number, including the projectile's own extra, so that
// the arc is solved for the way this projectile falls. World gravity of -10 and ExtraGravity of 5
// give 15.
float AimedShootAction::Gravity() const {
    float g = std::fabs(engine::Physics::gravity().y);
    if (ProjectilePrefab)
        if (const auto physics = ProjectilePrefab->GetComponent<PhysicsObject>(); physics && physics->ExtraGravity != 0.0f)
            g += physics->ExtraGravity;
    return g;
}

// Unreachable is a verdict beside the values, not instead of them: a blocked line of sight only
// sets the flag and the solving goes on, and a result out of range is clamped. Only a missing
// target leaves angle and speed at 0.
AimSolution AimedShootAction::SolveAim(const TargetRequest& request, const Vector3& launchPoint) {
    AimSolution solution;
    const auto target = request.GetTarget();
    if (!target) {
        solution.Unreachable = true;
        return solution;
    }
    if (CheckLineOfSight && LineOfSightBlocked(target)) solution.Unreachable = true;
    // No arc is solved in this mode, so distance and height play no part, and only a missing
    // target or a blocked line makes it unreachable.
    if (AimMode == 0) {
        solution.Elevation = AngleRange->RandomValue() * Mathf::Deg2Rad;
        solution.Speed = SpeedRange->RandomValue();
        return solution;
    }
    const float g = Gravity();
    Vector3 d = target->transform()->position() - launchPoint;
    if (const auto body = target->GetComponent<engine::Rigidbody>()) {
        const float vx = body->velocity().x;
        if (std::fabs(vx) >= kLeadFrom) {
            const float lead = std::fmin(std::fabs(vx), kLeadCap) * Mathf::Sign(vx);
            const float centre = (SpeedRange->Min + SpeedRange->Max) * 0.5f;
            // Estimates the flight time from the middle of the speed range and moves the aim by
            // the target's travel in that time. With the range 5 to 20 the middle is 12.5; a
            // target 15 to the right running away at 5 gives 15 / (12.5 - 5) = 2 seconds, so the
            // aim moves from 15 to 25.
            d.x += lead * std::fabs(d.x / (centre * Mathf::Sign(d.x) - lead));
        }
    }
    const float facing = Orientation->GetDirection(request).x;
    // If the led point falls on the other side of the request's direction, the horizontal distance
    // becomes 0 rather than turning the shot around: -2 while facing right gives 0.
    const float x = Mathf::Sign(d.x) == Mathf::Sign(facing) ? d.x : 0.0f;
    if (AimMode == 2) {
        solution.Speed = SpeedRange->RandomValue();
        // The distance goes in without its sign, since the elevation is the same for both sides;
        // the routine puts the side back into the velocity.
        const float elevation = MathUtil::LaunchAngle(Vector3(std::fabs(x), d.y, 0.0f), solution.Speed, g);
        if (!Finite(elevation)) {
            solution.Unreachable = true;
            solution.Elevation = AngleRange->Max * Mathf::Deg2Rad;
        } else {
            const float degrees = elevation * Mathf::Rad2Deg;
            if (degrees < AngleRange->Min || degrees > AngleRange->Max) solution.Unreachable = true;
            // An angle out of range is still brought to the nearest end: 70 degrees with a range
            // of 20 to 60 is marked unreachable and returned as 60.
            solution.Elevation = Mathf::Clamp(degrees, AngleRange->Min, AngleRange->Max) * Mathf::Deg2Rad;
        }
        return solution;
    }
    // A distance of 15 evaluates the range at 0.5, and 30 or more at 1.
    solution.Elevation = AngleRange->Evaluate(Mathf::Clamp01(std::fabs(x) / kAngleDistance)) * Mathf::Deg2Rad;
    const float speed = MathUtil::LaunchSpeed(Vector3(x, d.y, 0.0f), solution.Elevation, g);
    if (!Finite(speed)) {
        solution.Unreachable = true;
        solution.Speed = SpeedRange->Max;
    } else {
        if (speed < SpeedRange->Min || speed > SpeedRange->Max) solution.Unreachable = true;
        solution.Speed = Mathf::Clamp(speed, SpeedRange->Min, SpeedRange->Max);
    }
    // The wander comes after the speed was solved and does not change it, so the final angle can
    // lie slightly outside AngleRange.
    solution.Elevation += Movement::Signed() * kSpeedModeJitter;
    return solution;
}

// A request that has already ended just yields false, while a lost target cancels the request
// here. The routine therefore only has to return on false.
bool AimedShootAction::StillValid(const std::shared_ptr<Request>& request) {
    if (!request->IsRunning()) return false;
    if (Movement::AsTargetRequest(request, "aimed shot").GetTarget()) return true;
    Cancel(request);
    return false;
}

// The request is taken by value, so the coroutine shares ownership across its waits and the target
// reference below stays valid.
engine::Routine AimedShootAction::AimedShotRoutine(std::shared_ptr<Request> request) {
    const auto& target = Movement::AsTargetRequest(request, "aimed shot");
    const auto charge = Shots::PlayCharge(Sounds.get(), *this);
    float remaining = 0.0f;
    if (Animator) {
        request->Playback = Animator->Play(Animations);
        // Measured when the animation starts, before the delay; the last wait makes up for that.
        remaining = Animator->GetRemainingTime(request->Playback, false);
    }
    co_yield engine::WaitForSeconds(FireDelay);
    if (!StillValid(request)) co_return;
    // The direction is read once before the turn, and its sign also sets the muzzle side and the
    // velocity. A target that crosses over during the turn cannot split them.
    const Vector3 dir = Orientation->GetDirection(target);
    std::vector<engine::Box> turnArgs;
    turnArgs.push_back(engine::Box(dir));
    turnArgs.push_back(engine::Box(int32_t{1}));
    // Waits for the turn to finish, so the muzzle position below is read from the turned body.
    co_yield Actor()->RunCommandRoutine(CommandWords::Turn, std::move(turnArgs));
    if (!StillValid(request)) co_return;
    if (Sounds && charge) Sounds->Stop(charge);

    Ref<engine::Transform> muzzle = Parts ? Parts->GetPart(MuzzlePart) : Ref<engine::Transform>();
    if (!muzzle) muzzle = Actor()->transform();
    const float side = Mathf::Sign(dir.x);
    Vector3 spawn = muzzle->position() + Orientation->MirrorAndScale(Vector3(MuzzleOffset.x, MuzzleOffset.y, 0.0f), side);
    // The shot is kept in the plane z = 0, whatever the depth of the muzzle part.
    spawn.z = 0.0f;
    const AimSolution solution = SolveAim(target, spawn);
    // AngleJitter is in degrees and is added in every aim mode, on top of any wander from
    // SolveAim.
    const float elevation = solution.Elevation + MathUtil::RandomSymmetric(AngleJitter) * Mathf::Deg2Rad;
    if (ProjectilePrefab) {
        const auto projectile = engine::Object::Instantiate(ProjectilePrefab, spawn, Actor()->transform()->rotation());
        // Elevation carries no side, so only x is mirrored: speed 10 at 30 degrees to the left
        // gives about (-8.66, 5).
        const Vector3 velocity(solution.Speed * std::cos(elevation) * side, solution.Speed * std::sin(elevation), 0.0f);
        projectile->set_velocity(velocity);
        const auto shooterBody = Actor()->GetComponent<engine::Rigidbody>();
        if (shooterBody && (Recoil.x != 0.0f || Recoil.y != 0.0f))
            shooterBody->AddForce(Shots::Recoil(Recoil, velocity), engine::ForceMode::VelocityChange);
        // The projectile may spawn inside the shooter's colliders, so the two ignore each other
        // for a while.
        if (shooterBody) CollisionIgnore::IgnoreAllFor(projectile, shooterBody, IgnoreCollisionTime);
        Shots::Announce(projectile->gameObject(), Actor()->gameObject());
    }
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::FallbackSound});
    // Only FireDelay is subtracted, not the time spent turning: 0.6 remaining and a delay of 0.05
    // wait another 0.55. Without an animator the difference is not positive and the request
    // completes at once.
    if (remaining - FireDelay > 0.0f) co_yield engine::WaitForSeconds(remaining - FireDelay);
    Complete(request);
}

} // namespace skarvel

// Of the injected modules, Orientation is used without a null check and must be present; Animator,
// Sounds and Parts are optional.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Struct<AimSolution>("skarvel.AimSolution")
        .Field("Elevation", &AimSolution::Elevation)
        .Field("Speed", &AimSolution::Speed)
        .Field("Unreachable", &AimSolution::Unreachable);
    engine::Registration::Class<AimedShootAction>("skarvel.AimedShootAction")
        .Base<ActorAction>()
        .Field("TargetMode", &AimedShootAction::TargetMode)
        .Field("MaxRange", &AimedShootAction::MaxRange)
        .Field("AimMode", &AimedShootAction::AimMode)
        .Field("SpeedRange", &AimedShootAction::SpeedRange)
        .Field("AngleRange", &AimedShootAction::AngleRange)
        .Field("AngleJitter", &AimedShootAction::AngleJitter)
        .Field("CheckLineOfSight", &AimedShootAction::CheckLineOfSight)
        .Field("Recoil", &AimedShootAction::Recoil)
        .Field("ProjectilePrefab", &AimedShootAction::ProjectilePrefab)
        .Field("MuzzleOffset", &AimedShootAction::MuzzleOffset)
        .Field("MuzzlePart", &AimedShootAction::MuzzlePart)
        .Field("FireDelay", &AimedShootAction::FireDelay)
        .Field("Animations", &AimedShootAction::Animations)
        .Field("IgnoreCollisionTime", &AimedShootAction::IgnoreCollisionTime)
        .Field("Orientation", &AimedShootAction::Orientation, inject)
        .Field("Animator", &AimedShootAction::Animator, inject)
        .Field("Sounds", &AimedShootAction::Sounds, inject)
        .Field("Parts", &AimedShootAction::Parts, inject);
}
