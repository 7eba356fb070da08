/*
 * Probes for an obstacle with a ray and branches on the surface it finds. FindHit builds the ray
 * from the actor's position and orientation and selects one hit; Execute then tests that hit's
 * slope, issues at most one sub command and completes the request. Only the selected hit is
 * judged, so a surface farther along is not tried when the slope is wrong.
 */
#include "actions/relays/ObstacleBranchAction.h"

#include <algorithm>
#include <cmath>

#include "actions/probes/NearestHit.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/LayerFilter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Vector3;

// Fills hit and returns true when a surface is found; on false, hit is left as the caller passed
// it unless NearestHit wrote to it.
bool ObstacleBranchAction::FindHit(engine::RaycastHit& hit) const {
    const Vector3 position = Actor()->transform()->position();
    const Vector3 origin = position + Orientation->ToActorSpace(Offset);
    const Vector3 direction = Orientation->ToFacingSpace(Direction);
    const int32_t mask = LayerFilter->GetSensingMask();
    if (Tag.empty()) return NearestHit(origin, direction.normalized(), Distance, mask, hit);
    auto hits = engine::Physics::RaycastAll(origin, direction, Distance, mask);
    // Distance is measured along x from the actor, not from the ray origin. With the actor at x 0,
    // a hit at x -2 comes before one at x 3. The stable sort keeps the cast's own order for equal
    // distances, as along a vertical ray.
    std::stable_sort(hits.begin(), hits.end(), [&](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return std::abs(a.point().x - position.x) < std::abs(b.point().x - position.x);
    });
    for (const auto& candidate : hits) {
        // Untagged objects are skipped and do not block the ray, so a tagged one behind them can
        // still be chosen.
        if (!ObjectTags::HasTag(candidate.collider()->gameObject(), Tag)) continue;
        hit = candidate;
        return true;
    }
    return false;
}

void ObstacleBranchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    engine::RaycastHit hit;
    // FindHit must come first, since the normal means nothing without a hit. Level ground measures
    // 0 degrees and an upright wall 90.
    const bool found = FindHit(hit) && SurfaceAngle->Contains(Vector3::Angle(hit.normal(), Vector3::up()));
    if (found && !HitCommand.empty())
        Actor()->RunSubCommand(HitCommand, request, request->Args());
    else if (!MissCommand.empty())
        Actor()->RunSubCommand(MissCommand, request, request->Args());
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ObstacleBranchAction>("skarvel.ObstacleBranchAction")
        .Base<ActorActionGroup>()
        .Field("Offset", &ObstacleBranchAction::Offset)
        .Field("Direction", &ObstacleBranchAction::Direction)
        .Field("Distance", &ObstacleBranchAction::Distance)
        .Field("Tag", &ObstacleBranchAction::Tag)
        .Field("SurfaceAngle", &ObstacleBranchAction::SurfaceAngle)
        .Field("HitCommand", &ObstacleBranchAction::HitCommand)
        .Field("MissCommand", &ObstacleBranchAction::MissCommand)
        .Field("Orientation", &ObstacleBranchAction::Orientation, {.attributes = InjectAttribute::Mark()})
        .Field("LayerFilter", &ObstacleBranchAction::LayerFilter, {.attributes = InjectAttribute::Mark()});
}
