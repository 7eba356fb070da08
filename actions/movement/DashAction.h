#pragma once
// Pushes the actor along its facing every physics step for a while, holding its horizontal
// speed near a limit: under the limit the push fades out, over it the dash brakes.

#include <memory>

#include "actions/base/ActorAction.h"
#include "actors/orientation/FacingDirection.h"

namespace skarvel {

class ActorOrientation;
class ActorSoundPlayer;
class GroundContactModule;
class PhysicMaterialModule;
class TargetAwareness;

class DashAction : public ActorAction {
public:
    DashAction();

    float Duration = 1.0f;
    bool TurnToFacing = false;
    bool TurnToTarget = false;
    /// Per physics step.
    float Force = 125.0f;
    /// Negative: backwards.
    float SpeedLimit = 16.0f;
    /// The sign of SpeedLimit alone picks right or left, not the facing.
    bool AbsoluteDirection = false;
    /// How long each push keeps the moving material; 0 or less: none.
    float MaterialDuration = 1.0f;
    /// GroundContactModule::MatchesGroundMode.
    int32_t GroundMode = 0;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<PhysicMaterialModule> Materials;
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<ActorSoundPlayer> Sounds;
    std::shared_ptr<GroundContactModule> Ground;

    void Initialize() override;
    void Execute(const std::shared_ptr<Request>& request) override;
    void End(const std::shared_ptr<Request>& request, bool succeeded) override;

    /// The facing the dash pushes along, from the limit's sign and the actor's facing.
    FacingDirection DashFacing() const;
    /// One step's push: towards the facing, fading near the limit, reversed above it.
    void Push(FacingDirection facing);

private:
    engine::Routine DashRoutine(std::shared_ptr<Request> request);
};

} // namespace skarvel
