#pragma once
// Fires one or more projectiles along a configured direction blended with the direction
// to the target, with spread, speed variance and spin, a cooldown and a cap on the
// projectiles of its prefab alive at once.

#include <memory>
#include <vector>

#include "actions/base/ActorAction.h"
#include "bodies/animation/AnimationChoice.h"
#include "engine/collections/Dictionary.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AnimationController;
class TargetRequest;

class ShootAction : public ActorAction {
public:
    ShootAction();

    /// Written into the request's target mode before every check; 0 needs no target.
    int32_t TargetMode = 0;
    /// 0: unlimited.
    float MaxRange = 0.0f;
    /// For an actor facing right.
    engine::Vector2 AimDirection{1.0f, 0.0f};
    /// Degrees either way.
    float Spread = 0.0f;
    float Speed = 20.0f;
    float SpeedVariance = 0.0f;
    float Spin = 5.0f;
    float SpinVariance = 0.0f;
    /// Impulse on the shooter per projectile: x backwards along the shot, y up.
    engine::Vector2 Recoil;
    engine::Ref<engine::Rigidbody> ProjectilePrefab;
    int32_t ProjectileCount = 1;
    /// For an actor facing right at scale 1.
    engine::Vector2 MuzzleOffset;
    float FireDelay = 0.05f;
    float Cooldown = 1.0f;
    /// Projectiles of the prefab alive at once, from every shooting action; 0 or less: unlimited.
    int32_t MaxLive = 0;
    AnimationChoiceList Animations;
    float IgnoreCollisionTime = 0.5f;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<AnimationController> Animator;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;

    /// The live projectiles of each prefab; kept only while some action caps them, reset with the runtime.
    static engine::Dictionary<engine::Ref<engine::Rigidbody>, std::vector<engine::Ref<engine::Rigidbody>>>&
    LiveProjectiles();

private:
    engine::Routine ShotRoutine(std::shared_ptr<Request> request);
    void Fire(const TargetRequest& request, const engine::Vector3& dir);

    float lastShotTime_ = 0.0f;
};

} // namespace skarvel
