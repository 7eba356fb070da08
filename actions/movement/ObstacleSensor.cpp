/*
 * Casts rays from the actor each frame and answers what they find with commands. Scan does nothing
 * until the component has started and has its modules and a target; it then runs the probes first
 * and the gap ray second. Both passes write into the same hit buffer, so a hit returned by
 * FirstObstacle must be used before the next cast overwrites it. One scan can issue several
 * commands, one per probe that finds an obstacle and one for the gap.
 */
#include "actions/movement/ObstacleSensor.h"

#include <algorithm>
#include <span>

#include "actions/CommandWords.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

namespace {
/// Floors and gentle slopes are no obstacles.
constexpr float kWallAngle = 50.0f;
/// A target this far below is no longer reached by going on.
constexpr float kTargetDrop = 1.3f;

Vector3 Flat(const engine::Vector2& v) { return Vector3(v.x, v.y, 0.0f); }
} // namespace

void ObstacleSensor::Update() { Scan(); }

void ObstacleSensor::Scan() {
    if (!IsStarted() || !Awareness || !Orientation) return;
    const auto target = Awareness->Target();
    if (!target) return;
    const Vector3 actor = Actor()->transform()->position();
    const Vector3 targetPosition = target->transform()->position();
    ScanProbes(actor, targetPosition);
    ScanGap(actor, targetPosition);
}

// The count must come from the cast that just filled the buffer, as entries behind it may be left
// over from earlier rays. The buffer has 16 places, which caps the hits one ray can report.
const engine::RaycastHit* ObstacleSensor::FirstObstacle(int32_t count) {
    // The cast promises no order, so the hits are sorted to let the nearest fitting one win.
    std::sort(hits_.begin(), hits_.begin() + count,
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance() < b.distance(); });
    for (int32_t i = 0; i < count; ++i) {
        const auto& hit = hits_[static_cast<size_t>(i)];
        // The angle lies between straight up and the surface normal: a level floor gives 0 and is
        // passed over, a 30 degree slope as well, while an upright wall gives 90 and stays in.
        if (Vector3::Angle(Vector3::up(), hit.normal()) < kWallAngle) continue;
        const auto object = hit.collider() ? hit.collider()->gameObject() : Ref<engine::GameObject>();
        if (!object) continue;
        // Objects on this layer count only when they also carry the LeapSound tag. A rejected
        // object does not end the search, so an obstacle behind it can still be found.
        if (object->layer() == CommandWords::ObstacleLayer && !ObjectTags::HasTag(object, CommandWords::LeapSound))
            continue;
        if (!ObjectTags::HasTag(object, Tags)) continue;
        return &hit;
    }
    return nullptr;
}

void ObstacleSensor::ScanProbes(const Vector3& actor, const Vector3& target) {
    const float facing = ActorOrientation::Directions()[Orientation->Facing()].x;
    // Sign yields 1 for zero, so a target exactly above or below counts as being on the right.
    if (TowardsTarget && engine::Mathf::Sign(target.x - actor.x) != facing) return;
    for (const ObstacleRay& probe : Probes) {
        // The origin is mirrored by the facing and scaled with the actor. The direction is only
        // mirrored, because the length gets its scale separately.
        const Vector3 origin = actor + Orientation->ScaleByActor(Orientation->ToFacingSpace(Flat(probe.Origin)));
        const Vector3 direction = Orientation->ToFacingSpace(Flat(probe.Direction));
        const float length = Orientation->ScaleHorizontalByActor(probe.Length).x;
        const int32_t count = engine::Physics::RaycastNonAlloc(origin, direction, std::span(hits_), length);
        const engine::RaycastHit* hit = FirstObstacle(count);
        if (!hit) continue;
        // Skips obstacles behind the target. With the actor at x 0 and the target at 5, a wall at
        // 7 is ignored and one at 3 is reported.
        if (TowardsTarget && engine::Mathf::Sign(hit->point().x - actor.x) == engine::Mathf::Sign(target.x - actor.x) &&
            std::abs(hit->point().x - actor.x) > std::abs(target.x - actor.x))
            continue;
        // With a length of 4 and a NearFraction of 0.5, a hit at distance 3 gives 0.75 and runs
        // FarCommand, and one at 1 gives 0.25 and runs NearCommand. At a NearFraction of 0 the far
        // command is chosen every time.
        const float ratio = length > 0.0f ? hit->distance() / length : 0.0f;
        const std::string& command = ratio >= NearFraction ? FarCommand : NearCommand;
        // The command receives the body object of the obstacle as its only argument.
        Actor()->RunCommandFrom(command, SharedHandle(Ref<ObstacleSensor>(this)),
                                std::vector<engine::Box>{engine::Box(PhysicsUtil::GetBodyObject(hit->collider()))});
    }
}

void ObstacleSensor::ScanGap(const Vector3& actor, const Vector3& target) {
    // A target well below is reached by dropping, so the gap needs no jump. With the actor at y
    // 10, a target at 8.5 lies under the bound of 8.7 and ends the scan.
    if (TowardsTarget && target.y < actor.y - kTargetDrop) return;
    const Vector3 origin = actor + Orientation->ScaleByActor(Orientation->ToFacingSpace(Flat(GapOrigin)));
    const Vector3 direction = Orientation->ToFacingSpace(Flat(GapDirection)).normalized();
    const float length = Orientation->ScaleHorizontalByActor(GapLength).x;
    // Into the kept buffer: the plain raycast gathers every hit in a new list each frame.
    if (engine::Physics::RaycastNonAlloc(origin, direction, std::span(hits_), length) > 0) return;
    // Nothing remembers the last result, so the command is issued again on each scan while the gap
    // lasts.
    Actor()->RunCommandFrom(GapCommand, SharedHandle(Ref<ObstacleSensor>(this)), std::nullopt);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<ObstacleRay>("skarvel.ObstacleRay")
        .Field("Origin", &ObstacleRay::Origin)
        .Field("Direction", &ObstacleRay::Direction)
        .Field("Length", &ObstacleRay::Length);
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<ObstacleSensor>("skarvel.ObstacleSensor")
        .Base<ActorBehaviour>()
        .Field("TowardsTarget", &ObstacleSensor::TowardsTarget)
        .Field("Probes", &ObstacleSensor::Probes)
        .Field("Tags", &ObstacleSensor::Tags)
        .Field("NearFraction", &ObstacleSensor::NearFraction)
        .Field("FarCommand", &ObstacleSensor::FarCommand)
        .Field("NearCommand", &ObstacleSensor::NearCommand)
        .Field("GapOrigin", &ObstacleSensor::GapOrigin)
        .Field("GapDirection", &ObstacleSensor::GapDirection)
        .Field("GapLength", &ObstacleSensor::GapLength)
        .Field("GapCommand", &ObstacleSensor::GapCommand)
        .Field("Orientation", &ObstacleSensor::Orientation, inject)
        .Field("Awareness", &ObstacleSensor::Awareness, inject);
}
