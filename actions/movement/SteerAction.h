#pragma once
// Pushes and twists a body with a configured force and torque: the actor's own or its
// target's, in body space, world space or relative to the aim between actor and target,
// once or every physics step for a while. Each command keeps its own drawn values, so
// overlapping timed commands each push their own body once per step.

#include <limits>
#include <memory>

#include "actions/base/ActorAction.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class Rigidbody;
}

namespace skarvel {

class ActorSoundPlayer;
class GroundContactModule;
class TargetAwareness;
class TargetRequest;

class SteerAction : public ActorAction {
public:
    SteerAction();

    engine::Vector3 ForceBase;
    /// Times one random factor in [-1, 1] per command.
    engine::Vector3 ForceSpread;
    bool ForceRandomSigns = false;
    engine::Vector3 TorqueBase;
    engine::Vector3 TorqueSpread;
    bool TorqueRandomSigns = false;
    /// In the body's local space.
    engine::Vector3 ForcePosition;
    /// An engine force mode, or 3: set the velocity outright.
    int32_t Mode = 0;
    /// 0 body, 1 world, 2 towards the aim, 3 mirrored by the aim's x, 4 by its y.
    int32_t Space = 1;
    int32_t TargetMode = 14;
    /// 0 the actor's body, 1 the explicit target's, 2 the current target's, 3 the secondary target's.
    int32_t BodySource = 0;
    /// 0 applies once.
    float Duration = 0.0f;
    bool FixAim = false;
    /// 0 always, 1 grounded, else airborne.
    int32_t GroundMode = 0;
    float MaxSpeed = std::numeric_limits<float>::infinity();
    /// Injected.
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<GroundContactModule> Ground;
    std::shared_ptr<ActorSoundPlayer> Sounds;

    /// What one command works with: its body, aim and drawn values.
    struct Working {
        engine::Ref<engine::Rigidbody> Body;
        engine::Ref<engine::GameObject> AimObject;
        engine::Vector3 Aim;
        engine::Vector3 Force;
        engine::Vector3 Torque;
    };

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    engine::Vector3 GetAimVector(const Working& working, const TargetRequest& request) const;
    /// One application of the command's force and torque.
    void Apply(Working& working, const TargetRequest& request);

private:
    engine::Routine SteerRoutine(std::shared_ptr<Request> request, Working working);
    bool GroundAllows() const;
    bool SpeedAllows() const;
    engine::Ref<engine::Rigidbody> PushedBody(const TargetRequest& request);
    void ApplyForce(Working& working, engine::Vector3 force, const engine::Vector3& aim);
    void ApplyTorque(Working& working, engine::Vector3 torque, const engine::Vector3& aim);
};

} // namespace skarvel
