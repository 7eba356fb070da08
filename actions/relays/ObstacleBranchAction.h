#pragma once
// Casts a ray in the actor's facing space and runs the hit command when it meets a
// surface of the wanted slope (and tag), else the miss command.

#include <memory>
#include <string>

#include "actions/base/ActorActionGroup.h"
#include "actors/orientation/ActorOrientation.h"
#include "core/math/FloatRange.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace skarvel {

class LayerFilter;

class ObstacleBranchAction : public ActorActionGroup {
public:
    /// Ray origin and direction for an actor facing right at scale 1.
    engine::Vector3 Offset;
    engine::Vector3 Direction;
    float Distance = 0.0f;
    /// When set, the nearest hit by horizontal distance whose object carries it decides.
    std::string Tag;
    /// Degrees between the hit normal and up that count as a hit, both ends included.
    std::shared_ptr<FloatRange> SurfaceAngle = std::make_shared<FloatRange>(0.0f, 180.0f);
    std::string HitCommand;
    std::string MissCommand;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<skarvel::LayerFilter> LayerFilter;

    void Execute(const std::shared_ptr<Request>& request) override;

private:
    bool FindHit(engine::RaycastHit& hit) const;
};

} // namespace skarvel
