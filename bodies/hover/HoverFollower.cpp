/*
 * Casts short rays to find the ground, turns the heights into a band, and derives from that band
 * both a lift force and a point for the follow command. Update needs this order: Probe writes the
 * floor and platform heights, ComputeBand turns them into HoverBand, then ApplyLift and HoverPoint
 * read it. Probing is throttled, so the later steps often work from stored heights. OnBump acts on
 * the same chain through BandScale, which Update lets grow back after a delay.
 */
#include "bodies/hover/HoverFollower.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "actors/awareness/TargetAwareness.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "bodies/ConfigurationCheck.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Mathf;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr int32_t kEveryLayerButIgnoreRaycast = -5;
constexpr float kMaxFloorAngle = 65.0f;

bool OnHingedBody(const engine::RaycastHit& hit) {
    const auto body = hit.rigidbody();
    return body && body->GetComponent<engine::HingeJoint>();
}

bool RangeSet(const FloatRange* range) { return range && (range->Min != 0.0f || range->Max != 0.0f); }

} // namespace

HoverFollower::HoverFollower() : hits_(kMaxProbeHits) {
    // This factor gives the two slanted directions unit length, so Length times HeightRange->Max
    // is a true distance. With a Max of 4 the straight ray reaches 5 units and the slanted ones
    // 1.4.
    const float slant = 1.0f / std::sqrt(2.0f);
    ProbeRays = {ProbeRay{{}, Vector3::down(), 1.25f}, ProbeRay{{}, {slant, -slant, 0.0f}, 0.35f},
                 ProbeRay{{}, {-slant, -slant, 0.0f}, 0.35f}};
}

void HoverFollower::Initialize() {
    ActorBehaviour::Initialize();
    bump_ = Events->GetEvent<engine::EventArgs>(BodyTexts::BumpEvent);
    Phase = engine::Random::Range(0.0f, 2.0f * Mathf::PI);
}

void HoverFollower::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    using Contact = engine::EventHandler<CollisionContactInfo>;
    Events->Listen<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionEnter),
                                         Contact::Bind<&HoverFollower::OnBump>(Ref<HoverFollower>(this)), on);
}

bool HoverFollower::Configured() {
    // The check runs once and its result is kept, so a body or range supplied after the first call
    // does not change it.
    if (configurationChecked_) return configured_;
    configurationChecked_ = true;
    body_ = Actor() ? Actor()->GetComponent<engine::Rigidbody>() : Ref<engine::Rigidbody>();
    const char* missing = !body_                      ? "a Rigidbody"
                          : !RangeSet(HeightRange.get()) ? "a HeightRange"
                          : !RangeSet(SideRange.get())   ? "a SideRange"
                                                         : nullptr;
    configured_ = ReportMissing(*this, "HoverFollower", missing);
    return configured_;
}

void HoverFollower::Update() {
    if (!IsInitialized() || FollowCommand.empty() || !Awareness || !Awareness->Target() || !Actor()) return;
    if (!Configured()) return;
    const float now = engine::Time::time();
    // Once the delay after the last bump is over, the scale gains 0.5 per second: from 0.33 it is
    // back at 1 after about 1.34 seconds.
    if (now > LastBumpTime + BumpRecoveryDelay && BandScale < 1.0f)
        BandScale = std::min(1.0f, BandScale + 0.5f * engine::Time::deltaTime());
    Probe();
    ComputeBand();
    const Vector3 self = Actor()->transform()->position();
    ApplyLift(*body_, self.y);
    const Vector3 point = HoverPoint(self, Awareness->Target()->transform()->position());
    Actor()->RunCommand(FollowCommand, std::vector<engine::Box>{engine::Box(point - self)});
    LastPoint = point;
}

void HoverFollower::Probe() {
    const float now = engine::Time::time();
    if (now < LastProbeTime + ProbeInterval) return;
    FloorFound = false;
    PlatformHeight = FloorHeight = -std::numeric_limits<float>::infinity();
    LastProbeTime = now;
    const Vector3 self = Actor()->transform()->position();
    const float side = Awareness && Awareness->Target()
                           ? Mathf::Sign(Awareness->Target()->transform()->position().x - self.x)
                           : 1.0f;
    // A ray that meets no floor stands for one this far down. With the body at y 10 and a Max of 4
    // that is 6, which in the max below outranks a floor at 5.5 found by another ray.
    const float fallback = self.y - HeightRange->Max;
    for (size_t i = 0; i < ProbeRays.size(); ++i) {
        const ProbeRay& probe = ProbeRays[i];
        const Vector3 origin = self + Vector3(probe.Origin.x * side, probe.Origin.y, probe.Origin.z);
        const int32_t count = engine::Physics::RaycastNonAlloc(
            engine::Ray(origin, probe.Direction), hits_, probe.Length * HeightRange->Max, kEveryLayerButIgnoreRaycast);
        // Entries past count do not belong to this cast, so they stay out of the sort. With the
        // highest hit first, the first one accepted is the floor.
        const auto hits = std::span(hits_).first(static_cast<size_t>(count));
        std::sort(hits.begin(), hits.end(),
                  [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.point().y > b.point().y; });
        const engine::RaycastHit* floor = nullptr;
        const engine::RaycastHit* platform = nullptr;
        for (const auto& hit : hits) {
            const auto collider = hit.collider();
            if (!collider || collider->isTrigger()) continue;
            if (Vector3::Angle(hit.normal(), Vector3::up()) > kMaxFloorAngle) continue;
            const bool hinged = OnHingedBody(hit);
            // Hinged bodies count for the first ray alone; the slanted ones look past them.
            if (i > 0 && hinged) continue;
            if (!floor) floor = &hit;
            // The search goes on below the floor: when a small crate stands on wide tagged ground,
            // the crate gives the floor and the ground the platform.
            if (ObjectTags::HasTag(collider->gameObject(), BodyTexts::GroundTag) &&
                (collider->bounds().extents().x > WidePlatformExtent || hinged)) {
                platform = &hit;
                break;
            }
        }
        FloorFound |= floor != nullptr;
        FloorHeight = std::max(FloorHeight, floor ? floor->point().y : fallback);
        PlatformHeight = std::max(PlatformHeight, platform ? platform->point().y : fallback);
    }
}

void HoverFollower::ComputeBand() {
    HoverBand->Min = FloorHeight + HeightRange->Min * BandScale;
    // The bottom is measured from the floor and the top from the platform, which may lie lower,
    // hence the max. Floor 3, platform 0 and a range of 3 to 5 at scale 1 give a bottom of 6 and
    // raise the top from 5 to 6.
    HoverBand->Max = std::max(HoverBand->Min, PlatformHeight + HeightRange->Max * BandScale);
}

void HoverFollower::ApplyLift(engine::Rigidbody& body, float y) {
    const float gap = HoverBand->Min - y;
    if (gap > 0.0f && Lift < kLiftCap) {
        if (body.velocity().y >= 15.0f) return;
        // The push grows with the square of the gap once that exceeds 0.125: a gap of 0.1 gives
        // 0.1, a gap of 2 gives 32. Lift sums it up as speed to be taken back later.
        const float force = std::max(1.0f, gap * 8.0f) * std::fabs(gap);
        body.AddForce(Vector3::up() * force, engine::ForceMode::Acceleration);
        Lift += force * engine::Time::fixedDeltaTime();
    } else if (Lift > 0.0f) {
        // Runs when the body is no longer below the band, or when Lift has reached its cap. With
        // Lift at 10 and a fixed step of 0.02 it pushes down with 20 and lowers Lift by 0.4.
        body.AddForce(Vector3::down() * (2.0f * Lift), engine::ForceMode::Acceleration);
        Lift = std::max(0.0f, Lift - 2.0f * Lift * engine::Time::fixedDeltaTime());
    }
}

Vector3 HoverFollower::HoverPoint(const Vector3& self, const Vector3& target) const {
    const float now = engine::Time::time();
    const float side = Mathf::Sign(self.x - target.x);
    const float distance = SideRange->Evaluate(0.5f);
    float height;
    // With no floor found the goal sinks by Max plus Min below the body, but not below the target:
    // a body at 20, a range of 3 to 5 and a target at 10 give 12.
    if (FloorFound)
        height = target.y > HoverBand->Max ? target.y : HoverBand->Evaluate(0.5f);
    else
        height = std::max(self.y - HeightRange->Max - HeightRange->Min, target.y);
    const float wobble = std::min(HeightRange->Length(), HoverBand->Length());
    return {target.x + side * distance + Mathf::Sin(now * WobbleRateX + Phase) * SideRange->Length() * 0.5f,
            height + Mathf::Sin(now * WobbleRateY + Phase) * wobble * 0.5f, 0.0f};
}

void HoverFollower::OnBump(const engine::Box&, const std::shared_ptr<CollisionContactInfo>& contact) {
    // A contact may arrive before the first Update, so Configured is called here too, to fill in
    // body_.
    if (!contact || !contact->Collision() || !Configured()) return;
    const Vector3 normal = PhysicsUtil::AverageContactNormal(contact->Collision());
    // The average normal needs a downward part: (0.6, -0.8) is about 37 degrees from down and
    // passes, while a level one at 90 does not.
    if (Vector3::Angle(Vector3::down(), normal) >= 90.0f) return;
    LastBumpTime = engine::Time::time();
    BandScale = kBumpBandScale;
    body_->AddForce(Vector3::down() * 3.0f, engine::ForceMode::VelocityChange);
    if (bump_) bump_->Invoke(engine::Box(Ref<HoverFollower>(this)), std::make_shared<engine::EventArgs>());
}

} // namespace skarvel

// Awareness is the one field marked for injection, and Update does nothing while it is null.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<ProbeRay>("skarvel.ProbeRay")
        .Field("Origin", &ProbeRay::Origin)
        .Field("Direction", &ProbeRay::Direction)
        .Field("Length", &ProbeRay::Length);
    engine::Registration::Class<HoverFollower>("skarvel.HoverFollower")
        .Base<ActorBehaviour>()
        .Base<ISteeringGoal>()
        .Field("FollowCommand", &HoverFollower::FollowCommand)
        .Field("HeightRange", &HoverFollower::HeightRange)
        .Field("SideRange", &HoverFollower::SideRange)
        .Field("WobbleRateX", &HoverFollower::WobbleRateX)
        .Field("WobbleRateY", &HoverFollower::WobbleRateY)
        .Field("LastPoint", &HoverFollower::LastPoint)
        .Field("ProbeInterval", &HoverFollower::ProbeInterval)
        .Field("WidePlatformExtent", &HoverFollower::WidePlatformExtent)
        .Field("ProbeRays", &HoverFollower::ProbeRays)
        .Field("HoverBand", &HoverFollower::HoverBand)
        .Field("LastProbeTime", &HoverFollower::LastProbeTime)
        .Field("PlatformHeight", &HoverFollower::PlatformHeight)
        .Field("FloorHeight", &HoverFollower::FloorHeight)
        .Field("FloorFound", &HoverFollower::FloorFound)
        .Field("Lift", &HoverFollower::Lift)
        .Field("LastBumpTime", &HoverFollower::LastBumpTime)
        .Field("BandScale", &HoverFollower::BandScale)
        .Field("BumpRecoveryDelay", &HoverFollower::BumpRecoveryDelay)
        .Field("Phase", &HoverFollower::Phase)
        .Field("Awareness", &HoverFollower::Awareness, {.attributes = InjectAttribute::Mark()});
}
