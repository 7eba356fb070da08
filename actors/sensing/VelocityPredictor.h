#pragma once
// Watches the actor's Target every physics step and, when contact is imminent, runs
// one of four commands chosen by how high the target will be half a second ahead.

#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class LayerFilter;
class TargetAwareness;

class VelocityPredictor : public ActorBehaviour {
public:
    /// Empty means none.
    std::string AboveCommand;
    std::string RaisedCommand;
    std::string LevelCommand;
    std::string BelowCommand;
    /// Horizontal gap at which the bodies count as touching.
    float ContactDistance = 1.0f;
    /// Time-to-contact thresholds of the bands, in seconds; PredictionTime is also the horizon.
    float AboveTime = 0.5f;
    float RaisedTime = 0.5f;
    float PredictionTime = 0.5f;
    float BelowTime = 0.5f;
    /// Caps on the predicted speeds.
    float MaxTargetSpeed = 16.0f;
    float MaxOwnSpeed = 13.0f;
    /// Farther targets are ignored (50 units).
    float MaxSqrDistance = 2500.0f;
    engine::Vector3 LastTargetVelocity;
    engine::Vector3 LastOwnVelocity;
    float LastCommandTime = 0.0f;
    /// Injected.
    std::shared_ptr<TargetAwareness> Awareness;
    std::shared_ptr<skarvel::LayerFilter> LayerFilter;

    void FixedUpdate() override;
    /// One prediction against the current target.
    void Evaluate();
};

} // namespace skarvel
