/*
 * Launch sets velocity, side and shared sets, Start records where the flight began, and Advance
 * carries out one frame of it. Advance casts a ray over the step, sticks to the nearest suitable
 * surface and then tests the shaft behind the point. Hits from both tests meet in HandleHit, which
 * acts once per body in HitSet. An outer spear puts off hitting bodies on its outward side until
 * its path crosses them, so Launch must have made its two extra sets before Advance needs them.
 */
#include "world/spears/StickingBody.h"

#include <algorithm>
#include <cmath>

#include "audio/sounds/SoundDefinition.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/messages/InteractionCode.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

namespace {
constexpr int32_t kKill = static_cast<int32_t>(InteractionCode::Fall);
constexpr size_t kRayCapacity = 32;
constexpr size_t kOverlapCapacity = 64;
// Shares of the flight velocity that are passed on. The player's share replaces its velocity,
// while the other three are impulses, so there the body's mass matters.
constexpr float kPlayerPush = 0.2f;
constexpr float kLightPush = 0.1f;
constexpr float kHingedPush = 0.2f;
constexpr float kLoosePush = 0.8f;
} // namespace

void StickingBody::Launch(std::shared_ptr<BodySet> hitSet, int32_t side, const Vector3& velocity) {
    HitSet = std::move(hitSet);
    Side = side;
    Velocity = velocity;
    Speed = velocity.magnitude();
    // SideSet remembers bodies seen on the outward side of the shaft, and CrossedSet those that
    // the ray ahead has met. Middle spears need neither.
    if (side == -1 || side == 1) {
        SideSet = std::make_shared<BodySet>();
        CrossedSet = std::make_shared<BodySet>();
    }
    transform()->set_rotation(engine::Quaternion::FromToRotation(Vector3::up(), velocity));
}

void StickingBody::Start() {
    StartPosition = transform()->position();
    StartTime = engine::Time::time();
}

bool StickingBody::IsStickSurface(const Ref<Collider>& collider) const {
    // A no-stick tag outweighs a stick tag on the same collider.
    return ObjectTags::HasAnyTag(collider, StickTags) && !ObjectTags::HasAnyTag(collider, NoStickTags);
}

// Raycast results come in no set order, so they are sorted by distance. Only the first count
// entries are valid; the rest of the buffer may hold older hits. The buffer grows once and is then
// reused, and hits beyond its size are not reported.
int32_t StickingBody::CastSorted(std::vector<RaycastHit>& hits, const Vector3& origin, const Vector3& direction,
                                 float distance) const {
    if (hits.size() < kRayCapacity) hits.resize(kRayCapacity);
    const int32_t count = Physics::RaycastNonAlloc(origin, direction, hits, distance, ~IgnoreLayers);
    std::sort(hits.begin(), hits.begin() + count,
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance() < b.distance(); });
    return count;
}

void StickingBody::Advance() {
    const Ref<engine::Transform> own = transform();
    const Vector3 position = own->position();
    const Vector3 step = Velocity * engine::Time::deltaTime();
    Vector3 next = position + step;
    // Up to ArmingDistance from the start the body moves without testing for hits, so things close
    // to the launch point are passed through.
    if (Vector3::Distance(position, StartPosition) <= ArmingDistance) {
        own->set_position(next);
        return;
    }
    const bool outer = Side == -1 || Side == 1;
    // The ray covers exactly this frame's step, so a thin collider cannot be skipped between two
    // positions.
    const int32_t count = CastSorted(rayHits_, position, Velocity, step.magnitude());
    for (int32_t i = 0; i < count; ++i) {
        const RaycastHit& hit = rayHits_[i];
        const Ref<Collider> collider = hit.collider();
        if (!collider) continue;
        if (outer) {
            const Ref<GameObject> body = PhysicsUtil::GetBodyObject(collider);
            // The body was on the outward side in an earlier shaft test and is now in the path, so
            // its hit is no longer put off.
            if (SideSet->Contains(body)) HandleHit(body, collider, hit.rigidbody(), hit.point());
            CrossedSet->Add(body);
        }
        if (IsStickSurface(collider)) {
            next = Stick(hit);
            // Hits are in order of distance, so bodies behind the surface are neither hit nor
            // marked as crossed.
            break;
        }
    }
    // Uses the position from the start of the frame, also on the frame that sticks. The direction
    // comes from the velocity, so the wobble added by Stick does not affect it.
    TestShaft(position, Velocity.normalized());
    own->set_position(next);
}

// Returns the final position for Advance to set. Only this component is destroyed; the object
// stays behind in the surface.
Vector3 StickingBody::Stick(const RaycastHit& hit) {
    SoundDefinition::Play(Ref<StickingBody>(this), WorldWords::SpearImpactSound, 1.0f, 1.0f);
    // The flight ends with this frame.
    engine::Object::Destroy(Ref<StickingBody>(this));
    const Ref<Collider> surface = hit.collider();
    if (ObjectTags::HasTag(surface, WorldWords::HoldFastTag) || ObjectTags::HasTag(surface, WorldWords::DeepStickTag))
        StickDepth = std::make_shared<FloatRange>(1.2f, 2.0f);
    const Vector3 next = hit.point() + Velocity.normalized() * StickDepth->RandomValue();
    const Ref<engine::Transform> own = transform();
    if (StickWobble != 0.0f) {
        Vector3 euler = own->eulerAngles();
        euler.z += engine::Random::Range(-StickWobble, StickWobble);
        own->set_eulerAngles(euler);
    }
    // Keeps the world pose while parenting, so the spear then moves along with the surface.
    own->SetParent(surface->transform(), true);
    return next;
}

void StickingBody::TestShaft(const Vector3& position, const Vector3& direction) {
    if (overlaps_.size() < kOverlapCapacity) {
        overlaps_.resize(kOverlapCapacity);
        overlapDistances_.resize(kOverlapCapacity);
    }
    // The sphere reaches from the position back to twice ShaftReach: a reach of 2 covers 4 units
    // of shaft.
    const Vector3 centre = position - direction * ShaftReach;
    const int32_t count = Physics::OverlapSphereNonAlloc(centre, ShaftReach, overlaps_, ~IgnoreLayers,
                                                         engine::QueryTriggerInteraction::Collide);
    // Nearest first, so the same scene always hits in the same order.
    for (int32_t i = 0; i < count; ++i)
        overlapDistances_[i] = (overlaps_[i]->bounds().ClosestPoint(centre) - centre).sqrMagnitude();
    // An insertion sort that swaps both arrays together, so each distance stays with its collider.
    for (int32_t i = 1; i < count; ++i)
        for (int32_t j = i; j > 0 && overlapDistances_[j] < overlapDistances_[j - 1]; --j) {
            std::swap(overlapDistances_[j], overlapDistances_[j - 1]);
            std::swap(overlaps_[j], overlaps_[j - 1]);
        }
    const bool outer = Side == -1 || Side == 1;
    const engine::Ray shaft(centre, direction);
    const Ref<GameObject> self = gameObject();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<Collider> collider = overlaps_[i];
        const Ref<GameObject> body = PhysicsUtil::GetBodyObject(collider);
        if (!body || body == self) continue;
        const engine::Bounds bounds = collider->bounds();
        const Vector3 point = bounds.ClosestPoint(centre);
        const Ref<Rigidbody> rigidbody = collider->attachedRigidbody();
        // A middle spear hits whatever it overlaps. An outer one does so at once only if the ray
        // from the centre forwards meets the bounds.
        if (!outer || bounds.IntersectRay(shaft)) {
            HandleHit(body, collider, rigidbody, point);
            continue;
        }
        // Which side of the shaft's line the body lies on, at the body's height.
        float offset = 0.0f;
        // With centre (0, 10), direction (0.6, -0.8) and point (5, 6), the line is at x = 3 at
        // that height, so the offset is 2 and the side 1. A level shaft keeps offset 0.
        if (direction.y != 0.0f) offset = point.x - (centre.x + (point.y - centre.y) / direction.y * direction.x);
        const int32_t side = offset > 0.0f ? 1 : (offset < 0.0f ? -1 : 0);
        // Inward bodies, and those already crossed, are hit now; outward ones are only remembered.
        if (side != Side || CrossedSet->Contains(body))
            HandleHit(body, collider, rigidbody, point);
        else
            SideSet->Add(body);
    }
    // Emptied so that the reused buffer does not hold on to colliders between calls.
    for (int32_t i = 0; i < count; ++i) overlaps_[i] = {};
}

// The player is hidden only if sticking surfaces block the lines from the start of the flight to
// the right, left and top of its bounds. One clear line is enough for a hit.
bool StickingBody::PlayerHidden(const Ref<Collider>& collider) {
    const engine::Bounds bounds = collider->bounds();
    const Vector3 centre = bounds.center();
    const Vector3 extents = bounds.extents();
    const Vector3 points[] = {centre + Vector3(extents.x, 0.0f, 0.0f), centre - Vector3(extents.x, 0.0f, 0.0f),
                              centre + Vector3(0.0f, extents.y, 0.0f)};
    for (const Vector3& point : points) {
        const Vector3 towards(point.x - StartPosition.x, point.y - StartPosition.y, 0.0f);
        // Needs its own buffer: Advance may still be walking rayHits_ when a hit leads here.
        const int32_t count = CastSorted(sightHits_, StartPosition, towards, towards.magnitude());
        bool blocked = false;
        for (int32_t i = 0; i < count && !blocked; ++i) blocked = IsStickSurface(sightHits_[i].collider());
        if (!blocked) return false;
    }
    return true;
}

void StickingBody::HandleHit(const Ref<GameObject>& body, const Ref<Collider>& collider,
                             const Ref<Rigidbody>& rigidbody, const Vector3& point) {
    if (!body) return;
    if (!HitSet) HitSet = std::make_shared<BodySet>();
    // Added before the sight test, so a hidden player also counts as dealt with for every spear
    // that shares the set.
    if (!HitSet->Add(body)) return;
    const bool player = ObjectTags::HasTag(body, WorldWords::PlayerTag);
    if (player && collider && PlayerHidden(collider)) return;
    MessageRouter::Send(engine::Box(Ref<StickingBody>(this)), body, kKill);
    // The message may have destroyed the body.
    if (!body) return;
    if (player) {
        SoundDefinition::Play(Ref<StickingBody>(this), WorldWords::SpearImpactSound, 1.0f, 1.0f);
        // A player without a body of its own is only sent the code.
        if (const auto own = body->GetComponent<Rigidbody>()) own->set_velocity(Velocity * kPlayerPush);
        return;
    }
    // Bodies with these tags get the code but no push.
    if (!rigidbody || ObjectTags::HasTag(body, WorldWords::PassThroughTag) ||
        ObjectTags::HasTag(body, WorldWords::CreatureTag) || ObjectTags::HasTag(body, WorldWords::LinkTag))
        return;
    // The tag is asked before the hinge. At speed 100 the impulse is 10 for a light-push body, 20
    // for a hinged one and 80 otherwise.
    const float factor = ObjectTags::HasTag(body, WorldWords::LightPushTag) ? kLightPush
                         : rigidbody->GetComponent<engine::HingeJoint>() ? kHingedPush
                                                                          : kLoosePush;
    // Applied at the contact point, so an off-centre hit also turns the body.
    rigidbody->AddForceAtPosition(Velocity * factor, point, engine::ForceMode::Impulse);
}

} // namespace skarvel

// Only tuning values are registered; velocity, side and the sets come from Launch.
RTTR_REGISTRATION {
    using skarvel::StickingBody;
    engine::Registration::Class<StickingBody>("skarvel.StickingBody")
        .Base<engine::Object>()
        .Field("StickDepth", &StickingBody::StickDepth)
        .Field("StickWobble", &StickingBody::StickWobble)
        .Field("ShaftReach", &StickingBody::ShaftReach)
        .Field("ArmingDistance", &StickingBody::ArmingDistance)
        .Field("IgnoreLayers", &StickingBody::IgnoreLayers)
        .Field("StickTags", &StickingBody::StickTags)
        .Field("NoStickTags", &StickingBody::NoStickTags);
}
