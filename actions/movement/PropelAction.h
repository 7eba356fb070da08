#pragma once
// The one-step movement push a steering input issues again and again: turns the actor,
// pushes it along the input (along tagged ground, never up a slope too steep), pushes it
// down when the input points down, brakes it without input, and tells the camera where it heads.

#include <memory>
#include <string>

#include "actions/base/ActorAction.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class ActorOrientation;
class GroundContactModule;
class PhysicMaterialModule;
class TimedModifiers;

class PropelAction : public ActorAction {
public:
    PropelAction();

    float Force = 125.0f;
    /// Used instead of Force while the start boost lasts.
    float BoostForce = 125.0f;
    float BoostWindow = 0.0f;
    /// The speed limit given to the actor when its speed factor is still unset.
    float BaseSpeed = 16.0f;
    /// Share of the force pushing down; 0 or less: none.
    float DownFactor = 0.5f;
    float MaterialDuration = 1.0f;
    /// Share of the velocity removed per step without input.
    float BrakeFactor = 1.0f;
    /// Degrees.
    float SlopeLimit = 49.0f;
    bool PublishMove = false;
    /// True: the input clamped to [-1, 1]; false: its sign.
    bool ClampInput = true;
    std::string GroundTag;
    /// No downward push this long after a launch.
    float DownDelay = 0.5f;
    float LastLaunchTime = 0.0f;
    float BoostStartTime = 0.0f;
    /// Physics steps since the last execution.
    int32_t StepCount = 0;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<PhysicMaterialModule> Materials;
    std::shared_ptr<TimedModifiers> Modifiers;
    std::shared_ptr<GroundContactModule> Ground;

    void Initialize() override;
    void SetListening(bool on) override;
    void FixedUpdate() override;
    void Execute(const std::shared_ptr<Request>& request) override;

private:
    void OnLaunched(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    /// The horizontal push and whether the step moved and was skipped.
    void PushAlong(const engine::Vector3& v, float h, float limit, float force, engine::Vector3& push, bool& moved,
                   bool& skipped);
};

} // namespace skarvel
