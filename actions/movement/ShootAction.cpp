/*
 * CanExecute gates a shot on cooldown, range, live projectiles and target, and Execute starts the
 * cooldown and the coroutine. The coroutine plays the charge sound, turns the actor, starts the
 * animation, waits for the fire delay and calls Fire, which spawns and launches the projectiles.
 * CanExecute also writes the target mode into the request, and the later steps read their target
 * from that same request. The table of live projectiles is static and keyed by prefab: Fire adds
 * to it, and CanExecute drops destroyed entries before counting.
 */
#include "actions/movement/ShootAction.h"

#include <algorithm>
#include <optional>

#include "actions/CommandWords.h"
#include "actions/movement/MovementCommon.h"
#include "actions/movement/ShotCommon.h"
#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/animation/AnimationController.h"
#include "core/math/MathUtil.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/lang/StaticState.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;
using LiveTable = engine::Dictionary<Ref<engine::Rigidbody>, std::vector<Ref<engine::Rigidbody>>>;

namespace {
// Optional, so that a reset can return it to the state of never having been created.
std::optional<LiveTable> liveProjectiles;
// The variable exists only to run the registration during static initialization. It passes one
// function that drops the table and one that reports whether it is gone.
[[maybe_unused]] const bool liveReset = engine::StaticState::Register(
    "ShootAction.LiveProjectiles", [] { liveProjectiles.reset(); }, [] { return !liveProjectiles.has_value(); });
} // namespace

// Creates the table on first use. CanExecute looks at the optional directly, so a mere check does
// not create it.
LiveTable& ShootAction::LiveProjectiles() {
    if (!liveProjectiles) liveProjectiles.emplace();
    return *liveProjectiles;
}

ShootAction::ShootAction() : Animations(Shots::DefaultAnimations()) {
    set_Name(CommandWords::Shoot);
    RequestType = &engine::TypeInfo::Of<TargetRequest>();
}

bool ShootAction::CanExecute(const std::shared_ptr<Request>& request) {
    // The last shot time starts at 0, so the cooldown also applies from time 0: with a cooldown of
    // 1, a request at 0.4 is refused and one at 1.0 passes.
    if (lastShotTime_ + Cooldown > engine::Time::time()) return false;
    auto& target = Movement::AsTargetRequest(request, "shot");
    // Has to come before the target is queried, because the mode decides which target the request
    // looks for.
    target.set_TargetMode(TargetMode);
    const bool hasTarget = target.HasTarget();
    // Compares squares to avoid a root. With a range of 10, a target offset of (6, 9) gives 117
    // against 100 and is refused. Without a target the range is not tested.
    if (hasTarget && MaxRange > 0.0f && target.GetTargetVector().sqrMagnitude() > MaxRange * MaxRange) return false;
    if (MaxLive >= 1 && liveProjectiles && liveProjectiles->ContainsKey(ProjectilePrefab)) {
        auto& live = (*liveProjectiles)[ProjectilePrefab];
        // Destroyed projectiles leave empty references behind, which would otherwise count towards
        // the cap for good.
        std::erase_if(live, [](const Ref<engine::Rigidbody>& projectile) { return !projectile; });
        if (static_cast<int32_t>(live.size()) >= MaxLive) return false;
    }
    return TargetMode == 0 || hasTarget;
}

void ShootAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // The cooldown runs from the start of the shot, not from the launch, so a shot interrupted
    // while charging still uses it up.
    lastShotTime_ = engine::Time::time();
    StartActionRoutine(ShotRoutine(request));
}

void ShootAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    // Playback is still empty when the shot ends before its animation has started, for example
    // during the turn.
    if (Animator && request->Playback) Animator->Stop(request->Playback);
}

engine::Routine ShootAction::ShotRoutine(std::shared_ptr<Request> request) {
    const auto& target = Movement::AsTargetRequest(request, "shot");
    // Taken once, before the turn. Fire uses it only to choose the side, while the vector to the
    // target is read afresh at launch.
    const Vector3 dir = Orientation->GetDirection(target);
    const auto charge = Shots::PlayCharge(Sounds.get(), *this);
    std::vector<engine::Box> turnArgs;
    turnArgs.push_back(engine::Box(dir));
    turnArgs.push_back(engine::Box(int32_t{1}));
    co_yield Actor()->RunCommandRoutine(CommandWords::Turn, std::move(turnArgs));
    // The request may have ended during the wait, so it is checked again after the turn and after
    // the fire delay; an interrupted shot launches nothing.
    if (!request->IsRunning()) co_return;
    float remaining = 0.0f;
    if (Animator) {
        request->Playback = Animator->Play(Animations);
        remaining = Animator->GetRemainingTime(request->Playback, false);
    }
    co_yield engine::WaitForSeconds(FireDelay);
    if (!request->IsRunning()) co_return;
    if (Sounds && charge) Sounds->Stop(charge);
    Fire(target, dir);
    if (Sounds) Sounds->PlayDescriptorSimple(*this, {CommandWords::FallbackSound});
    // The remaining time was read before the fire delay, so the delay is subtracted: 0.4 left with
    // a delay of 0.05 waits another 0.35. Without an animator the shot completes at once.
    if (remaining - FireDelay > 0.0f) co_yield engine::WaitForSeconds(remaining - FireDelay);
    Complete(request);
}

void ShootAction::Fire(const TargetRequest& request, const Vector3& dir) {
    if (!ProjectilePrefab) return;
    const auto actor = Actor();
    const float side = engine::Mathf::Sign(dir.x);
    const Vector3 spawn =
        actor->transform()->position() + Orientation->MirrorAndScale(Vector3(MuzzleOffset.x, MuzzleOffset.y, 0.0f), side);
    const auto shooterBody = actor->GetComponent<engine::Rigidbody>();
    std::vector<Ref<engine::Rigidbody>> shot;
    for (int32_t i = 0; i < ProjectileCount; ++i) {
        const auto projectile = engine::Object::Instantiate(ProjectilePrefab, spawn, actor->transform()->rotation());
        Vector3 aim(AimDirection.x * side, AimDirection.y, 0.0f);
        // The unit vector to the target is added to the configured direction. An aim of (1, 0)
        // with the target straight above gives (1, 1), a shot at 45 degrees; a longer AimDirection
        // weighs more against the target.
        if (request.HasTarget()) aim += request.GetTargetVector().normalized();
        if (Spread > 0.0f) aim = Movement::Spread(aim, Spread);
        // Drawn for each projectile: speed 20 with variance 5 gives 15 to 25.
        const float speed = Speed + SpeedVariance * Movement::Signed();
        projectile->set_velocity(aim.normalized() * speed);
        if (Spin != 0.0f || SpinVariance != 0.0f) {
            const float s = (AimDirection.x > 0.0f ? -1.0f : 1.0f) * Spin + SpinVariance * Movement::Signed();
            projectile->AddTorque(Vector3(0.0f, 0.0f, s), engine::ForceMode::Impulse);
        }
        if (shooterBody && (Recoil.x != 0.0f || Recoil.y != 0.0f))
            shooterBody->AddForce(Shots::Recoil(Recoil, aim), engine::ForceMode::Impulse);
        if (shooterBody) CollisionIgnore::IgnoreAllFor(projectile, shooterBody, IgnoreCollisionTime);
        // The projectiles of one shot start at the same point and would push each other apart.
        // Pairing each with the earlier ones covers every pair once.
        for (const auto& earlier : shot) CollisionIgnore::IgnoreAllFor(projectile, earlier, IgnoreCollisionTime);
        Shots::Announce(projectile->gameObject(), actor->gameObject());
        shot.push_back(projectile);
        // Projectiles of an action without a cap are not recorded, so they do not count towards
        // the cap of another action.
        if (MaxLive >= 1) {
            auto& live = LiveProjectiles();
            if (!live.ContainsKey(ProjectilePrefab)) live.Add(ProjectilePrefab, {});
            live[ProjectilePrefab].push_back(projectile);
        }
    }
}

} // namespace skarvel

// Exposes the settings by name and marks the three module pointers for injection; the last shot
// time is not registered.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<ShootAction>("skarvel.ShootAction")
        .Base<ActorAction>()
        .Field("TargetMode", &ShootAction::TargetMode)
        .Field("MaxRange", &ShootAction::MaxRange)
        .Field("AimDirection", &ShootAction::AimDirection)
        .Field("Spread", &ShootAction::Spread)
        .Field("Speed", &ShootAction::Speed)
        .Field("SpeedVariance", &ShootAction::SpeedVariance)
        .Field("Spin", &ShootAction::Spin)
        .Field("SpinVariance", &ShootAction::SpinVariance)
        .Field("Recoil", &ShootAction::Recoil)
        .Field("ProjectilePrefab", &ShootAction::ProjectilePrefab)
        .Field("ProjectileCount", &ShootAction::ProjectileCount)
        .Field("MuzzleOffset", &ShootAction::MuzzleOffset)
        .Field("FireDelay", &ShootAction::FireDelay)
        .Field("Cooldown", &ShootAction::Cooldown)
        .Field("MaxLive", &ShootAction::MaxLive)
        .Field("Animations", &ShootAction::Animations)
        .Field("IgnoreCollisionTime", &ShootAction::IgnoreCollisionTime)
        .Field("Orientation", &ShootAction::Orientation, inject)
        .Field("Animator", &ShootAction::Animator, inject)
        .Field("Sounds", &ShootAction::Sounds, inject);
}
