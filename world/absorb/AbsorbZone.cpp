/*
 * Moves a falling container through resting, falling, landing and landed, and treats what stands
 * in its trigger zone according to that state. Start finds the shell, measures the probe length
 * and puts an event relay on the zone's object. Update then advances the state from the body's
 * vertical speed and a downward ray, while the relay's stay events reach HandleStay, which reads
 * the state. An object's tags decide whether it is sent the capture message, let through the shell
 * or absorbed as a kinematic child.
 */
#include "world/absorb/AbsorbZone.h"

#include <algorithm>
#include <limits>
#include <span>

#include "core/log/Log.h"
#include "core/objects/GameObjectUtil.h"
#include "core/physics/CollisionIgnore.h"
#include "core/physics/PhysicsEvents.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"
#include "world/WorldWords.h"

namespace skarvel {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;

namespace {

// Radians per second, the unit of a rigidbody's angular velocity limit.
constexpr float kMaxSpin = 2.0f;

// Built once: the per-step handler must not build a tag text per call.
struct RoleTags {
    std::string link = WorldWords::LinkTag;
    std::string creature = WorldWords::CreatureTag;
    std::string landingHit = WorldWords::LandingHitTag;
    std::string player = WorldWords::PlayerTag;
    std::string passThrough = WorldWords::PassThroughTag;
};

// The static is built at the first call, so the texts do not depend on the order in which static
// objects of different source files are initialised.
const RoleTags& Roles() {
    static const RoleTags tags;
    return tags;
}

} // namespace

void AbsorbZone::Start() {
    body_ = GetComponent<Rigidbody>();
    if (body_) body_->set_maxAngularVelocity(kMaxSpin);
    if (!Zone) {
        LOG_ERROR(Ref<AbsorbZone>(this), WorldWords::AbsorbNoZone, name());
        set_enabled(false);
        return;
    }
    // Takes the first enabled solid collider attached to this same body. Colliders of child bodies
    // are passed over, because letting something through them would not open the container itself.
    for (const auto& collider : gameObject()->GetComponentsInChildren<Collider>())
        if (collider->enabled() && !collider->isTrigger() && collider->attachedRigidbody() == body_) {
            Shell = collider;
            break;
        }
    // By Ref: the zone's relay may outlive this component, and a dead one is skipped.
    zoneEvents_ = Zone->gameObject()->AddComponent<PhysicsEvents>();
    zoneEvents_->TriggerStay.Add(PhysicsEvents::Event::Handler::Bind<&AbsorbZone::HandleStay>(Ref<AbsorbZone>(this)));
    zoneEvents_->TriggerExit.Add(PhysicsEvents::Event::Handler::Bind<&AbsorbZone::OnZoneExit>(Ref<AbsorbZone>(this)));
    // A zone centred 1 above the pivot with a vertical extent of 1.5 gives 1 + 2 * 1.5 = 4. This
    // is both the length of the ground probe and the base of the landing distance.
    Height = std::fabs(Zone->transform()->position().y - transform()->position().y) + 2.0f * Zone->bounds().extents().y;
}

void AbsorbZone::OnDestroy() {
    if (!zoneEvents_) return;
    // The handler is bound again to the same method and object as in Start, so that Remove can
    // match it with the one added there.
    zoneEvents_->TriggerStay.Remove(PhysicsEvents::Event::Handler::Bind<&AbsorbZone::HandleStay>(Ref<AbsorbZone>(this)));
    zoneEvents_->TriggerExit.Remove(PhysicsEvents::Event::Handler::Bind<&AbsorbZone::OnZoneExit>(Ref<AbsorbZone>(this)));
}

void AbsorbZone::OnZoneExit(const engine::Box&, const std::shared_ptr<PhysicsEventArgs>&) {}

void AbsorbZone::Update() { UpdateState(); }

// The state moves forward and does not return: a container that has landed stays landed, even if
// it falls again. Leaving kResting depends on speed alone; the later steps also need ground within
// Height.
void AbsorbZone::UpdateState() {
    if (State == kLanded || !body_) return;
    const float fall = body_->velocity().y;
    if (State == kResting) {
        if (fall <= -kFallSpeed) State = kFalling;
        return;
    }
    const engine::RaycastHit* ground = FindGround();
    if (!ground) return;
    // With Height 4 and LandingFraction 0.6, landing ends once the ground is closer than 2.4. The
    // test asks for kLanding from an earlier update, so a fast container that first finds ground
    // at 2 still keeps kLanding until the next update, which leaves time for the hits tied to that
    // state.
    if (State == kLanding && ground->distance() < Height * LandingFraction) {
        State = kLanded;
        return;
    }
    State = kLanding;
    // Ground is in reach here, so a container that has slowed below kFallSpeed counts as landed at
    // whatever distance it is.
    if (fall > -kFallSpeed) State = kLanded;
}

// The result points into hits_, so the next call overwrites it; use it before probing again. At
// most 16 hits are considered.
const engine::RaycastHit* AbsorbZone::FindGround() {
    const int32_t count = engine::Physics::RaycastNonAlloc(transform()->position(), engine::Vector3::down(),
                                                           std::span(hits_), Height, ~(1 << kProbeSkippedLayer));
    const auto end = hits_.begin() + count;
    // The ray query returns its hits in no fixed order. Along a downward ray the highest point is
    // the nearest one.
    std::sort(hits_.begin(), end, [](const auto& a, const auto& b) { return a.point().y > b.point().y; });
    const auto found = std::find_if(hits_.begin(), end, [](const auto& hit) { return !hit.collider()->attachedRigidbody(); });
    return found == end ? nullptr : &*found;
}

// The first matching tag decides, so an object tagged both creature and player is treated as a
// creature. Objects that are sent the message are not recorded, so they get it again at later stay
// events while the state allows it.
void AbsorbZone::HandleStay(const engine::Box&, const std::shared_ptr<PhysicsEventArgs>& args) {
    if (State == kResting || !args) return;
    const Ref<Collider> collider = args->Collider();
    const auto object = PhysicsUtil::GetBodyObject(collider);
    // Bodies dealt with for good cost two lookups per step.
    if (!object || Absorbed.Contains(object) || PassedThrough.Contains(object)) return;
    const RoleTags& roles = Roles();
    if (ObjectTags::HasTag(object, roles.link)) return;
    if (ObjectTags::HasTag(object, roles.creature)) {
        Send(object);
    } else if (ObjectTags::HasTag(object, roles.landingHit)) {
        if (State == kLanding) Send(object);
    } else if (ObjectTags::HasTag(object, roles.player)) {
        if (State != kLanding) return;
        CollisionIgnore::IgnoreAllFor(collider->attachedRigidbody(), Shell, kPlayerPassTime);
        Send(object);
    } else if (ObjectTags::HasTag(object, roles.passThrough)) {
        // The infinite time leaves no end to wait for, so the object is recorded and skipped from
        // then on.
        CollisionIgnore::IgnoreAllFor(collider->attachedRigidbody(), Shell, std::numeric_limits<float>::infinity());
        PassedThrough.Add(object);
    } else if (const auto body = collider->attachedRigidbody(); body && !body->isKinematic() && Absorbed.Add(object)) {
        // Add stands last in the condition, so a kinematic body is not recorded and can still be
        // absorbed if it turns dynamic. It succeeds for a new entry alone, so an object with
        // several colliders is absorbed once.
        Absorb(body);
    }
}

void AbsorbZone::Send(const Ref<GameObject>& target) { MessageRouter::Send(engine::Box(gameObject()), target, kCaptureCode); }

void AbsorbZone::Absorb(const Ref<Rigidbody>& body) {
    body->set_isKinematic(true);
    // Keeping the world pose stops the prop from jumping as it becomes a child. It is already
    // kinematic, so it follows the container and is not moved by forces.
    body->transform()->SetParent(transform(), true);
    StartCoroutine(ClearChildrenNextFrame(body->gameObject()));
}

engine::Routine AbsorbZone::ClearChildrenNextFrame(Ref<GameObject> object) {
    co_yield nullptr;
    // A frame has passed since the absorption, and the object may have been destroyed in it.
    if (object) GameObjectUtil::DestroyChildren(object);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::AbsorbZone;
    engine::Registration::Class<AbsorbZone>("skarvel.AbsorbZone")
        .Base<engine::MonoBehaviour>()
        .Field("Zone", &AbsorbZone::Zone)
        .Field("LandingFraction", &AbsorbZone::LandingFraction);
}
