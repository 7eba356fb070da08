#pragma once
// Looks ahead of a creature that chases a target: probe rays find walls on the way and a
// gap ray finds the edge of the ground, and each issues its command, so the creature can
// jump over walls and gaps. Nothing is kept between frames.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"

namespace skarvel {

class ActorOrientation;
class TargetAwareness;

/// One ray, for an actor facing right at scale 1.
struct ObstacleRay {
    engine::Vector2 Origin;
    engine::Vector2 Direction;
    float Length = 0.0f;
};

class ObstacleSensor : public ActorBehaviour {
public:
    /// Look only while the target is ahead, and ignore what lies beyond it.
    bool TowardsTarget = true;
    std::vector<ObstacleRay> Probes;
    /// Tags an obstacle must carry: one, or a comma-separated list.
    std::string Tags;
    /// Near and far hits split at this fraction of the probe's length.
    float NearFraction = 0.0f;
    std::string FarCommand;
    std::string NearCommand;
    engine::Vector2 GapOrigin;
    engine::Vector2 GapDirection;
    float GapLength = 0.0f;
    /// Run while the gap ray hits nothing.
    std::string GapCommand;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<TargetAwareness> Awareness;

    void Update() override;
    /// One frame's look, for the update and for callers that drive it themselves.
    void Scan();

private:
    void ScanProbes(const engine::Vector3& actor, const engine::Vector3& target);
    void ScanGap(const engine::Vector3& actor, const engine::Vector3& target);
    /// The first hit of the ray, by distance, that counts as an obstacle; null when none does.
    const engine::RaycastHit* FirstObstacle(int32_t count);

    std::array<engine::RaycastHit, 16> hits_;
};

} // namespace skarvel
