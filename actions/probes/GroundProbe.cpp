/*
 * Tracks what the actor stands on by casting rays in the physics step and raising an event when
 * the answer changes. FixedUpdate asks ShouldProbe whether a cast is due, then compares the result
 * of Probe with Grounded to choose between entering, changing and leaving ground. Each candidate
 * surface is first offered to listeners, who may refuse it. Grounded, GroundObject and SurfaceName
 * are updated before the matching event goes out, so handlers that read them see the new state.
 */
#include "actions/probes/GroundProbe.h"

#include "actions/probes/NearestHit.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/LayerFilter.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

void GroundProbe::Initialize() {
    ActorEventBehaviour::Initialize();
    // The channels must be fetched before the first probe below, because Probe itself raises
    // SurfaceCandidate and the outcome raises an enter or exit event.
    GroundEntered = Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundContactBegan));
    GroundExited = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kGroundContactEnded));
    GroundChanged = Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundChanged));
    SurfaceCandidate = Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kSurfaceContact));
    // This probe bypasses ShouldProbe, and one of the two events follows in either case, so
    // listeners get a definite starting state. Orientation and LayerFilter must be set by now;
    // Ground may be null.
    const engine::RaycastHit hit = Probe();
    if (hit.collider())
        EnterGround(hit);
    else
        ExitGround();
}

void GroundProbe::SetListening(bool on) {
    ActorEventBehaviour::SetListening(on);
    Events->Listen<engine::EventArgs>(
        ActorEvents::Name(ActorEvents::kRelayedEvent1),
        engine::EventHandler<engine::EventArgs>::Bind<&GroundProbe::OnRelayedExit>(Ref<GroundProbe>(this)), on);
}

// Needs no prior ground and raises the exit event regardless. Since Grounded turns false, the next
// accepted hit counts as a fresh entry, even on the same object.
void GroundProbe::OnRelayedExit(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { ExitGround(); }

void GroundProbe::FixedUpdate() {
    // ShouldProbe records the time and position when it agrees, so it is asked last, only when a
    // probe will really follow.
    if (!IsInitialized() || !ShouldProbe()) return;
    const engine::RaycastHit hit = Probe();
    if (hit.collider()) {
        if (Grounded)
            ChangeGround(hit);
        else
            EnterGround(hit);
    } else if (Grounded) {
        ExitGround();
    }
}

bool GroundProbe::ShouldProbe() {
    const float now = engine::Time::time();
    const float elapsed = now - LastProbeTime;
    // Going past MaxProbeInterval overrides both limits. With the defaults, 0.03 s after a probe
    // is too soon; at 0.2 s a move of 0.4 (squared 0.16) is too short while 0.6 (squared 0.36) is
    // enough; after more than 1 s no movement is needed.
    if (MinProbeInterval != 0.0f && elapsed <= MaxProbeInterval && elapsed < MinProbeInterval) return false;
    const Vector3 position = Actor()->transform()->position();
    const Vector2 here(position.x, position.y);
    if (elapsed <= MaxProbeInterval && (here - LastProbePosition).sqrMagnitude() < MinMoveSqr) return false;
    // Left alone on a refusal, so slow movement adds up against the place of the last probe until
    // it reaches the threshold.
    LastProbeTime = now;
    LastProbePosition = here;
    return true;
}

engine::RaycastHit GroundProbe::Probe() {
    const Vector3 position = Actor()->transform()->position();
    const int32_t mask = LayerFilter->GetCollisionMask();
    // List order is priority: the first ray with an accepted hit wins, even if a later ray would
    // find closer ground.
    for (const GroundRay& ray : Probes) {
        const Vector3 origin = position + Orientation->ScaleByActor(ray.Offset);
        const float length = ray.Length * Orientation->ScaleHorizontalByActor(1.0f).x;
        engine::RaycastHit hit;
        if (!NearestHit(origin, ray.Direction.normalized(), length, mask, hit)) continue;
        float angle = 0.0f;
        // Only the ray's nearest hit is examined. If it is refused, surfaces behind it are not
        // tried and the next ray takes over.
        if (!Accept(hit, angle)) continue;
        // Written before the caller raises enter or change, so handlers find the new slope in the
        // module. When no ray is accepted, the module's angle and normal are left as they were.
        if (Ground) {
            Ground->set_GroundAngle(angle);
            Ground->set_GroundNormal(Vector2(hit.normal().x, hit.normal().y));
        }
        return hit;
    }
    return {};
}

bool GroundProbe::Accept(const engine::RaycastHit& hit, float& angle) {
    const auto collider = hit.collider();
    // Listeners are asked only after the collision, slope and tag tests pass.
    if (own_.IsIgnoredWith(Actor()->gameObject(), collider)) return false;
    // Measured in the x-y plane: a normal of (0, 1) gives 0 degrees, (1, 1) gives 45 and passes
    // the default limit of 70, and a wall's (1, 0) gives 90 and fails.
    angle = Vector2::Angle(Vector2(hit.normal().x, hit.normal().y), Vector2(0.0f, 1.0f));
    if (angle >= MaxGroundAngle) return false;
    if (!IgnoreTags.empty() && ObjectTags::HasAnyTag(collider->gameObject(), IgnoreTags)) return false;
    // One offer object is reused while no listener holds on to it.
    if (!candidate_ || candidate_.use_count() > 1) candidate_ = std::make_shared<SurfaceContactArgs>();
    // The object may still hold the previous offer, so each value is set again. Accepted starts as
    // true, which means a surface counts as ground unless a listener objects.
    candidate_->set_Surface({});
    candidate_->set_Body(PhysicsUtil::GetBodyObject(collider));
    candidate_->set_Collider(collider);
    candidate_->set_Accepted(true);
    SurfaceCandidate->Invoke(engine::Box(Ref<GroundProbe>(this)), candidate_);
    return candidate_->Accepted();
}

void GroundProbe::EnterGround(const engine::RaycastHit& hit) {
    Grounded = true;
    GroundObject = PhysicsUtil::GetBodyObject(hit.collider());
    SurfaceName = GroundContactModule::GetSurfaceName(GroundObject);
    GroundEntered->Invoke(engine::Box(Ref<GroundProbe>(this)),
                          std::make_shared<SurfaceContactArgs>(SurfaceName, GroundObject, hit.collider()));
}

void GroundProbe::ChangeGround(const engine::RaycastHit& hit) {
    const auto body = PhysicsUtil::GetBodyObject(hit.collider());
    // Compares bodies, not colliders, so walking from one collider to another of the same body
    // raises nothing.
    if (body == GroundObject) return;
    GroundObject = body;
    SurfaceName = GroundContactModule::GetSurfaceName(body);
    GroundChanged->Invoke(engine::Box(Ref<GroundProbe>(this)),
                          std::make_shared<SurfaceContactArgs>(SurfaceName, GroundObject, hit.collider()));
}

void GroundProbe::ExitGround() {
    Grounded = false;
    GroundObject = {};
    SurfaceName.clear();
    // One empty payload serves all probes, since it carries no data.
    static const auto kNoPayload = std::make_shared<engine::EventArgs>();
    GroundExited->Invoke(engine::Box(Ref<GroundProbe>(this)), kNoPayload);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Struct<GroundRay>("skarvel.GroundRay")
        .Field("Offset", &GroundRay::Offset)
        .Field("Direction", &GroundRay::Direction)
        .Field("Length", &GroundRay::Length);
    engine::Registration::Class<GroundProbe>("skarvel.GroundProbe")
        .Base<ActorEventBehaviour>()
        .Field("MinProbeInterval", &GroundProbe::MinProbeInterval)
        .Field("MaxProbeInterval", &GroundProbe::MaxProbeInterval)
        .Field("MinMoveSqr", &GroundProbe::MinMoveSqr)
        .Field("MaxGroundAngle", &GroundProbe::MaxGroundAngle)
        .Field("IgnoreTags", &GroundProbe::IgnoreTags)
        .Field("Probes", &GroundProbe::Probes)
        .Field("LastProbeTime", &GroundProbe::LastProbeTime)
        .Field("LastProbePosition", &GroundProbe::LastProbePosition)
        .Field("Grounded", &GroundProbe::Grounded)
        .Field("GroundObject", &GroundProbe::GroundObject)
        .Field("SurfaceName", &GroundProbe::SurfaceName)
        .Field("Orientation", &GroundProbe::Orientation, inject)
        .Field("Ground", &GroundProbe::Ground, inject)
        .Field("LayerFilter", &GroundProbe::LayerFilter, inject);
}
