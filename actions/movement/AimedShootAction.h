#pragma once
// Fires one projectile on an arc that reaches the target under gravity: solves the angle
// for a drawn speed or the speed for an angle chosen by distance, leads a running target,
// and refuses shots that cannot land or whose line of sight is blocked.

#include <limits>
#include <memory>

#include "actions/base/ActorAction.h"
#include "bodies/animation/AnimationChoice.h"
#include "core/math/FloatRange.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class Rigidbody;
}

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class AnimationController;
class BodyPartModule;
class TargetRequest;

struct AimSolution {
    /// Radians.
    float Elevation = 0.0f;
    float Speed = 0.0f;
    bool Unreachable = false;
};

class AimedShootAction : public ActorAction {
public:
    AimedShootAction();

    int32_t TargetMode = 0;
    float MaxRange = std::numeric_limits<float>::infinity();
    /// 0 angle and speed drawn; 2 speed drawn, angle solved; else angle by distance, speed solved.
    int32_t AimMode = 0;
    std::shared_ptr<FloatRange> SpeedRange = std::make_shared<FloatRange>(5.0f, 20.0f);
    /// Degrees.
    std::shared_ptr<FloatRange> AngleRange = std::make_shared<FloatRange>(20.0f, 60.0f);
    float AngleJitter = 0.0f;
    bool CheckLineOfSight = false;
    /// Velocity change of the shooter: x backwards along the shot, y up.
    engine::Vector2 Recoil;
    engine::Ref<engine::Rigidbody> ProjectilePrefab;
    engine::Vector2 MuzzleOffset;
    /// -1: the actor's own transform.
    int32_t MuzzlePart = -1;
    float FireDelay = 0.05f;
    AnimationChoiceList Animations;
    float IgnoreCollisionTime = 0.5f;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<AnimationController> Animator;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<BodyPartModule> Parts;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;
    AimSolution SolveAim(const TargetRequest& request, const engine::Vector3& launchPoint);

private:
    engine::Routine AimedShotRoutine(std::shared_ptr<Request> request);
    /// Waits for the turn towards the target; false when the shot must not go on.
    bool StillValid(const std::shared_ptr<Request>& request);
    bool LineOfSightBlocked(const engine::Ref<engine::GameObject>& target) const;
    float Gravity() const;
};

} // namespace skarvel
