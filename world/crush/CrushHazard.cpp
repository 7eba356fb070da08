/*
 * Decides whether contact with a moving prop crushes the other object, and tells that object by
 * sending it the Crush interaction. TestCrush filters a collision by tag, impact speed, direction
 * and the state of the actor hit, then may ignore further collisions or squash the object before
 * sending. TestTriggerCrush is a simpler route for trigger overlaps, judged by the prop's own
 * motion. Release sets a kinematic prop loose so that it can start moving.
 */
#include "world/crush/CrushHazard.h"

#include <algorithm>
#include <limits>

#include "actors/root/ActorRoot.h"
#include "audio/sounds/SoundDefinition.h"
#include "bodies/balance/BalanceController.h"
#include "bodies/ground/GroundContactModule.h"
#include "core/log/Log.h"
#include "core/math/MathUtil.h"
#include "core/physics/CollisionIgnore.h"
#include "core/physics/PhysicsUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Joint.h"
#include "engine/reflection/Registration.h"
#include "framework/messages/InteractionCode.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"
#include "world/WorldWords.h"

namespace skarvel {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector2;
using engine::Vector3;

namespace {
// Drops z, so the angle tests in TestCrush look at the x-y plane only, while its speed test uses
// the full vector.
Vector2 Planar(const Vector3& v) { return {v.x, v.y}; }
} // namespace

void CrushHazard::Awake() { body_ = GetComponent<Rigidbody>(); }

void CrushHazard::Start() {
    // Second try for a body that was not there yet in Awake. If it is still missing the component
    // disables itself, and both test methods also return early without a body.
    if (!body_) body_ = GetComponent<Rigidbody>();
    if (body_) return;
    LOG_ERROR(Ref<CrushHazard>(this), WorldWords::CrushWithoutBody);
    set_enabled(false);
}

void CrushHazard::TestCrush(const engine::Collision& collision) {
    if (!body_) return;
    const Ref<GameObject> other = PhysicsUtil::GetBodyObject(collision);
    if (!other) return;
    // Comes before the contact and speed tests, so a pass-through object stops colliding with the
    // prop at the first touch, however gentle.
    if (ObjectTags::HasTag(other, WorldWords::PassThroughTag)) {
        IgnoreForGood(collision.rigidbody());
        return;
    }
    // Without contacts there is no point or normal to average.
    if (collision.contactCount() == 0) return;

    const Vector3 point = PhysicsUtil::AverageContactPoint(&collision);
    const Vector3 velocity = ImpactVelocity(collision, point);
    const float speed = velocity.magnitude();
    float minimum = MinContactSpeed;
    if (ObjectTags::HasTag(other, WorldWords::PlayerTag)) minimum = MinContactSpeedPlayer;
    // Tested last, so an object with both tags gets the creature's minimum.
    if (ObjectTags::HasTag(other, WorldWords::CreatureTag)) minimum = MinContactSpeedCreature;
    if (speed < minimum) return;

    // The contact normal is negated to get the direction in which the prop presses on the other
    // object.
    const Vector3 push = PhysicsUtil::AverageContactNormal(&collision).normalized() * -1.0f;
    // A push straight up measures 0 degrees and is dropped for any positive MinBelowAngle; one
    // straight down measures 180.
    if (Vector2::Angle(Vector2(0.0f, 1.0f), Planar(push)) < MinBelowAngle) return;
    // Drops glancing hits, where the prop moves too far off the direction it presses in.
    if (Vector2::Angle(Planar(push), Planar(velocity)) > MaxVelocityAngle) return;
    if (!ObjectTags::HasTag(other, WorldWords::GroundExemptTag) && !PassesActorChecks(other, collision, speed)) return;

    // The player and multi-contact objects stop colliding with the prop after this hit. This
    // branch comes first, so one that also carries the squash tag is not squashed; the message
    // goes out in every case.
    if (ObjectTags::HasAnyTag(other, {WorldWords::PlayerTag, WorldWords::MultiContactTag}))
        IgnoreForGood(collision.rigidbody());
    else if (ObjectTags::HasTag(other, WorldWords::SquashTag))
        Squash(other, velocity);
    Send(other);
}

Vector3 CrushHazard::ImpactVelocity(const engine::Collision& collision, const Vector3& point) const {
    const Vector3 after = body_->GetPointVelocity(point);
    // The report comes after the solver stopped the prop against the body; taking back the
    // contact's impulse on the prop gives the speed it struck with.
    if (body_->isKinematic() || body_->mass() <= 0.0f) return after;
    // With mass 2, a velocity of 0 after the hit and an upward impulse of 6, the result is 0 - 6 /
    // 2 = -3: it struck at 3 downwards.
    return after - collision.impulse() / body_->mass();
}

bool CrushHazard::PassesActorChecks(const Ref<GameObject>& other, const engine::Collision& collision,
                                    float pointSpeed) const {
    const auto actor = other->GetComponent<ActorRoot>();
    // An actor not yet set up has no modules to ask: it counts as a plain body.
    if (!actor || !actor->Initialized()) return true;
    const auto ground = actor->GetModule<GroundContactModule>();
    if (!ground) return true;
    // Pinned between the prop and the ground.
    if (ground->IsGrounded() && ground->GroundObject != gameObject()) return true;
    if (ObjectTags::HasTag(other, WorldWords::MultiContactTag) && ground->ContactCount > 1) return true;
    // Both speeds must reach the limit: the prop's own at the contact point, spin included, and
    // that between the two bodies, which is low when they move along together.
    return pointSpeed >= MinActorSpeed && collision.relativeVelocity().magnitude() >= MinActorSpeed;
}

void CrushHazard::IgnoreForGood(const Ref<Rigidbody>& other) {
    if (!other) return;
    const auto theirs = PhysicsUtil::GetColliders(other);
    // Covers every pair of colliders of the two bodies, since ignoring just the pair that touched
    // would let the others still collide.
    for (const auto& own : PhysicsUtil::GetColliders(body_))
        for (const auto& collider : theirs) CollisionIgnore::Hold(this, own, collider);
}

void CrushHazard::Squash(const Ref<GameObject>& other, const Vector3& velocity) {
    // A flattened creature stops righting itself.
    if (const auto balance = other->GetComponent<BalanceController>()) balance->set_enabled(false);
    for (const auto& collider : other->GetComponentsInChildren<Collider>())
        collider->gameObject()->set_layer(kSquashedLayer);
    // Sideways motion is removed and a downward impact speed becomes 0, so (3, -4, 0) leaves the
    // body at rest, while (3, 2, 0) leaves it rising at 2.
    if (const auto body = other->GetComponent<Rigidbody>())
        body->set_velocity({0.0f, std::max(velocity.y, 0.0f), 0.0f});
}

void CrushHazard::Send(const Ref<GameObject>& target) {
    MessageRouter::Send(engine::Box(Ref<CrushHazard>(this)), target, static_cast<int32_t>(InteractionCode::Crush));
}

void CrushHazard::TestTriggerCrush(const Ref<Collider>& other) {
    if (!body_ || !other) return;
    // Both must be slow for the prop to count as harmless; one that spins fast in place still
    // crushes. Squares are compared, which spares the square roots.
    if (body_->velocity().sqrMagnitude() < MathUtil::Sqr(TriggerMinSpeed) &&
        body_->angularVelocity().sqrMagnitude() < MathUtil::Sqr(TriggerMinAngularSpeed))
        return;
    // The lower edge of the other object is compared with the prop's position. With centre 3 and
    // extent 1 the edge is at 2: a prop at 1.5 spares it, one at 2.5 crushes it.
    const engine::Bounds bounds = other->bounds();
    // What rests on top of the prop is never crushed from below.
    if (bounds.center().y - bounds.extents().y > transform()->position().y) return;
    Send(other->gameObject());
}

engine::Routine CrushHazard::Release() {
    const auto body = GetComponent<Rigidbody>();
    // Makes a second call do nothing, as the first one has already cleared the kinematic flag.
    if (!body || !body->isKinematic()) co_return;
    // Left at the scene root, so the sound stays where the prop started.
    if (const auto voice = SoundDefinition::Play(Ref<engine::Component>(this), WorldWords::CrushReleaseSound, 1.0f, 1.0f))
        voice->Attach(Ref<engine::Transform>());
    // Must precede the impulses, because a kinematic body does not respond to forces.
    body->set_isKinematic(false);
    body->AddForce(ReleaseImpulse, engine::ForceMode::Impulse);
    body->AddTorque({0.0f, 0.0f, ReleaseTorque}, engine::ForceMode::Impulse);
    const Ref<engine::Joint> joint = GetComponent<engine::Joint>();
    if (!joint) co_return;
    co_yield CoroutineUtil::WaitForSeconds(1.0f);
    // Tested again because the joint may have been destroyed during the one-second wait, in which
    // it still guides the prop.
    if (joint) engine::Object::Destroy(joint);
}

} // namespace skarvel

// Release is registered under the text of CrushReleaseMessage, so changing that constant changes
// the name by which it is found.
ENGINE_REGISTRATION {
    using skarvel::CrushHazard;
    engine::Registration::Class<CrushHazard>("skarvel.CrushHazard")
        .Base<engine::MonoBehaviour>()
        .Field("MinContactSpeed", &CrushHazard::MinContactSpeed)
        .Field("MinContactSpeedPlayer", &CrushHazard::MinContactSpeedPlayer)
        .Field("MinContactSpeedCreature", &CrushHazard::MinContactSpeedCreature)
        .Field("MaxVelocityAngle", &CrushHazard::MaxVelocityAngle)
        .Field("MinBelowAngle", &CrushHazard::MinBelowAngle)
        .Field("MinActorSpeed", &CrushHazard::MinActorSpeed)
        .Field("TriggerMinSpeed", &CrushHazard::TriggerMinSpeed)
        .Field("TriggerMinAngularSpeed", &CrushHazard::TriggerMinAngularSpeed)
        .Field("ReleaseImpulse", &CrushHazard::ReleaseImpulse)
        .Field("ReleaseTorque", &CrushHazard::ReleaseTorque)
        .Method(skarvel::WorldWords::CrushReleaseMessage, &CrushHazard::Release);
}
