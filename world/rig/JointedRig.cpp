/*
 * An entering body is sorted by tags, angle and fall speed into a code, which is sent to it as a
 * message; some bodies are then held by a joint. Caught pairs each held body with its current
 * joint and is shared by entry, exit and the two coroutines. Start decides whether joints hang on
 * a Holder or on the bodies themselves, so it has to run before the first catch. Settle may loosen
 * or replace a joint later, and checks Caught after each wait because the body may have been
 * released.
 */
#include "world/rig/JointedRig.h"

#include <cmath>

#include "actors/root/ActorRoot.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/voices/IVoice.h"
#include "bodies/ground/GroundContactModule.h"
#include "core/physics/PhysicsUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/reflection/Registration.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "framework/messages/InteractionCode.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

namespace {
// The codes are cast to int32_t so that they can share a return type with 0, which means nothing
// is sent, and with kPasses.
constexpr int32_t kKill = static_cast<int32_t>(InteractionCode::Fall);
constexpr int32_t kLightGrab = static_cast<int32_t>(InteractionCode::Bump);
// Internal to the choice of a code: both callers of NearMissCode turn it into something else
// before a message goes out.
constexpr int32_t kPasses = -1;
constexpr float kMinFallSpeed = 8.0f;
constexpr float kDeflectSideSpeed = 10.0f;
constexpr float kDeflectChance = 0.25f;
} // namespace

void JointedRig::Start() {
    // Searches all the ancestors, not just the direct parent, and stops at the first with a
    // rigidbody. If none has one, Holder stays empty and held bodies are tied to the world.
    for (auto parent = transform()->parent(); parent; parent = parent->parent()) {
        if (!parent->GetComponent<Rigidbody>()) continue;
        const auto holder = GameObject::Create(WorldWords::RigHolderName);
        holder->transform()->SetParent(transform(), false);
        holder->transform()->set_localPosition(Vector3::zero());
        holder->transform()->set_localRotation(engine::Quaternion::identity());
        Holder = holder->AddComponent<Rigidbody>();
        // Kinematic, so the pull of held bodies cannot move it off the rig.
        Holder->set_isKinematic(true);
        return;
    }
}

void JointedRig::HandleEnter(const Ref<engine::Collider>& other) {
    if (!other) return;
    const Ref<Rigidbody> rigidbody = other->attachedRigidbody();
    if (!rigidbody) return;
    const Ref<GameObject> body = PhysicsUtil::GetBodyObject(other);
    // A body with several colliders can enter several times; while its joint lives, later entries
    // are skipped. An entry whose joint is gone does not block a new catch.
    if (Ref<ConfigurableJoint> joint; Caught.TryGetValue(body, joint) && joint) return;
    // Comes before the ignore test, so this tag wins over IgnoreTags. Such bodies are held without
    // a message and without a look at angle or speed.
    if (ObjectTags::HasTag(body, WorldWords::PassThroughTag)) {
        PlayCatchSound(WorldWords::RigPassThroughSound, body);
        Catch(body);
        return;
    }
    if (ObjectTags::HasAnyTag(body, IgnoreTags)) return;

    const Ref<engine::Transform> rig = transform();
    // Taken in the rig's frame, so that a tilted rig judges a fall along its own down axis.
    const Vector3 local = rig->InverseTransformDirection(rigidbody->velocity());
    const float angle = Vector3::Angle(local, Vector3::down());
    // The local velocity and angle were taken beforehand, so a deflected body is still judged by
    // how it came in.
    if (ObjectTags::HasAnyTag(body, DeflectTags)) Deflect(rigidbody, local.x);

    const int32_t code = ObjectTags::HasTag(body, WorldWords::PlayerTag) ? ChoosePlayerCode(body, angle, local.y)
                                                                          : ChooseCode(angle, local.y);
    if (code != 0 && code != kKill) MessageRouter::Send(engine::Box(Ref<JointedRig>(this)), body, code);
    if (code != kKill) return;
    // A kill goes through only with the body's origin level with or below the rig's, in rig space.
    // HandleExit uses the same height to decide on a release.
    if (rig->InverseTransformPoint(body->transform()->position()).y > 0.0f) return;
    MessageRouter::Send(engine::Box(Ref<JointedRig>(this)), body, kKill);
    // The message may have destroyed the body or the rig.
    if (!body || !IsAlive() || !ObjectTags::HasAnyTag(body, CatchTags)) return;
    PlayCatchSound(WorldWords::RigCatchSound, body);
    Catch(body);
}

// Needs a sideways speed above 10 in rig space, and then happens about one time in four.
void JointedRig::Deflect(const Ref<Rigidbody>& body, float localSideSpeed) const {
    if (std::fabs(localSideSpeed) <= kDeflectSideSpeed || engine::Random::value() >= kDeflectChance) return;
    const Vector3 v = body->velocity();
    const Vector3 w = body->angularVelocity();
    const float turn = std::fabs(w.z) * engine::Mathf::Sign(w.x);
    Vector3 velocity;
    Vector3 spin;
    switch (engine::Random::Range(0, 3)) {
    case 0:
        velocity = -v;
        spin = -w;
        break;
    case 1:
        // Slerp blends the lengths as well as the directions. From speed 20 towards a unit vector,
        // half way gives about 10.5, and the quartering below leaves about 2.6; the plain reversal
        // leaves 5.
        velocity = Vector3::Slerp(v, Vector3::down(), 0.5f);
        spin = Vector3(w.x, w.y, turn);
        break;
    default:
        velocity = Vector3::Slerp(v, Vector3::up(), 0.5f);
        spin = Vector3(w.x, w.y, -turn);
        break;
    }
    body->set_velocity(velocity * 0.25f);
    body->set_angularVelocity(spin * 0.75f);
}

// With the default angles, 150 degrees gives 0 and 100 gives a light grab if that is enabled. At
// 60 degrees a local y speed of -5 gives 0, while -9 passes.
int32_t JointedRig::NearMissCode(float angle, float localFallSpeed) const {
    if (angle > MaxGrabAngle) return 0;
    if (angle > MaxKillAngle) return SendLightGrab ? kLightGrab : 0;
    // The speed is signed and negative in a fall, hence the minus; exactly -8 passes.
    if (localFallSpeed > -kMinFallSpeed) return 0;
    return kPasses;
}

int32_t JointedRig::ChooseCode(float angle, float localFallSpeed) const {
    if (AlwaysKill) return kKill;
    const int32_t code = NearMissCode(angle, localFallSpeed);
    return code == kPasses ? kKill : code;
}

// AlwaysKill skips the angle and fall-speed tests here too, but a slow player on the ground still
// escapes the kill.
int32_t JointedRig::ChoosePlayerCode(const Ref<GameObject>& body, float angle, float localFallSpeed) const {
    if (!AlwaysKill)
        if (const int32_t code = NearMissCode(angle, localFallSpeed); code != kPasses) return code;
    // An actor not yet initialised has no modules to ask: it counts as airborne.
    const auto actor = body->GetComponent<ActorRoot>();
    if (!actor || !actor->Initialized() || !actor->GetModule<GroundContactModule>()->IsGrounded()) return kKill;
    const auto rigidbody = body->GetComponent<Rigidbody>();
    const float speed = rigidbody ? rigidbody->velocity().sqrMagnitude() : 0.0f;
    // Both sides are squared: the default 16 becomes 256. A player without a Rigidbody counts as
    // standing still.
    if (speed < PlayerMaxGroundSpeed * PlayerMaxGroundSpeed) return SendLightGrab ? kLightGrab : 0;
    return kKill;
}

void JointedRig::PlayCatchSound(const char* sound, const Ref<GameObject>& body) {
    if (const auto voice = SoundDefinition::Play(Ref<JointedRig>(this), sound, 1.0f, 1.0f))
        voice->SetPosition(body->transform()->position());
}

// The velocity is cleared before the joint is made, so the joint does not have to absorb the fall.
// Caught must be filled before Settle is started, since Settle looks its joint up there.
void JointedRig::Catch(const Ref<GameObject>& body) {
    const auto rigidbody = body->GetComponent<Rigidbody>();
    if (!rigidbody) return;
    rigidbody->set_velocity(Vector3::zero());
    const auto joint = MakeHoldJoint(body);
    Caught.Set(body, joint);
    if (!ObjectTags::HasTag(body, WorldWords::HoldFastTag)) StartCoroutine(Settle(Ref<JointedRig>(this), body, joint));
}

// With a Holder the joint sits on the holder and connects to the body. Otherwise it sits on the
// body with nothing connected, which anchors it to the world.
Ref<ConfigurableJoint> JointedRig::MakeHoldJoint(const Ref<GameObject>& body) {
    const auto rigidbody = body->GetComponent<Rigidbody>();
    Ref<ConfigurableJoint> joint;
    if (Holder) {
        joint = Holder->gameObject()->AddComponent<ConfigurableJoint>();
        joint->set_connectedBody(rigidbody);
    } else {
        joint = body->AddComponent<ConfigurableJoint>();
        joint->set_configuredInWorldSpace(true);
        // The joint frame is the body's local space whatever the flag.
        joint->set_axis(body->transform()->InverseTransformDirection(transform()->right()));
    }
    joint->set_enablePreprocessing(false);
    // Everything is locked except a turn of up to 5 degrees about the joint's z axis; Settle later
    // loosens y.
    joint->set_xMotion(ConfigurableJointMotion::Locked);
    joint->set_yMotion(ConfigurableJointMotion::Locked);
    joint->set_zMotion(ConfigurableJointMotion::Locked);
    joint->set_angularXMotion(ConfigurableJointMotion::Locked);
    joint->set_angularYMotion(ConfigurableJointMotion::Locked);
    joint->set_angularZMotion(ConfigurableJointMotion::Limited);
    engine::SoftJointLimit limit;
    limit.limit = 5.0f;
    joint->set_angularZLimit(limit);
    return joint;
}

// Compares the joint as well as the body, so a coroutine from an earlier catch leaves a body alone
// once it has been caught again with a new joint.
bool JointedRig::Holds(const Ref<GameObject>& body, const Ref<ConfigurableJoint>& joint) const {
    Ref<ConfigurableJoint> current;
    return body && joint && Caught.TryGetValue(body, current) && current == joint;
}

// After 1 to 3 seconds the body may slide along the joint's y axis. On an upright rig without a
// Holder a spring softens the slide, and one second later a fresh joint fixes the body where it
// has got to. The rig comes in as a Ref because it may be destroyed during a wait.
engine::Routine JointedRig::Settle(Ref<JointedRig> self, Ref<GameObject> body, Ref<ConfigurableJoint> joint) {
    co_yield CoroutineUtil::WaitForSeconds(engine::Random::Range(1.0f, 3.0f));
    if (!self || !self->Holds(body, joint)) co_return;
    const bool upright =
        !self->Holder && Vector3::Angle(self->transform()->up(), Vector3::up()) < 45.0f;
    joint->set_yMotion(ConfigurableJointMotion::Free);
    const auto rigidbody = body->GetComponent<Rigidbody>();
    // A sleeping body might not react to the loosened joint by itself.
    if (rigidbody) rigidbody->WakeUp();
    // On a tilted or carried rig the y motion stays free from here on.
    if (!upright) co_return;
    joint->set_yMotion(ConfigurableJointMotion::Limited);
    engine::SoftJointLimitSpring spring;
    spring.spring = 10.0f;
    spring.damper = 10.0f;
    joint->set_linearLimitSpring(spring);
    co_yield CoroutineUtil::WaitForSeconds(1.0f);
    // A body released meanwhile is not held again.
    if (!self || !self->Holds(body, joint)) co_return;
    // Removed at once, not deferred, so the old and the new joint never hold the body together.
    // The new one locks y again and no further Settle is started for it.
    engine::Object::DestroyImmediate(joint);
    self->Caught.Set(body, self->MakeHoldJoint(body));
}

void JointedRig::HandleExit(const Ref<engine::Collider>& other) {
    // Dead keys are gathered first and removed afterwards, because removing them inside the loop
    // would change the dictionary while it is being walked.
    purge_.clear();
    for (const auto& entry : Caught)
        if (!entry.Key || !entry.Value) purge_.push_back(entry.Key);
    for (const auto& body : purge_) {
        Ref<ConfigurableJoint> joint;
        Caught.TryGetValue(body, joint);
        // A holder-side joint outlives its body; it would hold nothing on the holder for good.
        if (joint) engine::Object::Destroy(joint);
        Caught.Remove(body);
    }
    purge_.clear();
    // The purge above has run even if the leaving collider is already gone.
    if (!other) return;
    const Ref<GameObject> body = PhysicsUtil::GetBodyObject(other);
    if (!Caught.ContainsKey(body)) return;
    // A body that leaves the trigger below the rig's origin stays held.
    if (transform()->InverseTransformPoint(body->transform()->position()).y > 0.0f)
        StartCoroutine(Release(Ref<JointedRig>(this), body));
}

engine::Routine JointedRig::Release(Ref<JointedRig> self, Ref<GameObject> body) {
    Ref<ConfigurableJoint> joint;
    if (self->Caught.TryGetValue(body, joint) && joint) engine::Object::Destroy(joint);
    // With the entry gone, a Settle still waiting for this body fails its Holds check and stops.
    self->Caught.Remove(body);
    // Destroy need not remove the joint at once, and a body still locked would not take the spin,
    // so the impulse waits for a physics step.
    co_yield engine::WaitForFixedUpdate();
    if (!self || !body) co_return;
    const auto rigidbody = body->GetComponent<Rigidbody>();
    if (!rigidbody) co_return;
    Vector3 torque(0.0f, 0.0f, self->ReleaseSpinImpulse);
    // A body whose up axis leans towards world right is spun the other way: -10 about z with the
    // default impulse.
    if (Vector3::Angle(body->transform()->up(), Vector3::right()) < 90.0f) torque = -torque;
    rigidbody->AddTorque(torque, engine::ForceMode::Impulse);
}

// The tag is read from the collider's own object, while the torque goes to the attached body.
void JointedRig::SpinTagged(const Ref<engine::Collider>& collider) {
    if (!collider || !ObjectTags::HasTag(collider->gameObject(), WorldWords::HoldFastTag)) return;
    if (const auto rigidbody = collider->attachedRigidbody())
        rigidbody->AddTorque(Vector3(0.0f, 0.0f, engine::Random::Range(-20.0f, 20.0f)), engine::ForceMode::Impulse);
}

} // namespace skarvel

// Only the tuning fields are registered; Holder and Caught are run-time state.
RTTR_REGISTRATION {
    using skarvel::JointedRig;
    engine::Registration::Class<JointedRig>("skarvel.JointedRig")
        .Base<engine::Object>()
        .Field("AlwaysKill", &JointedRig::AlwaysKill)
        .Field("SendLightGrab", &JointedRig::SendLightGrab)
        .Field("PlayerMaxGroundSpeed", &JointedRig::PlayerMaxGroundSpeed)
        .Field("ReleaseSpinImpulse", &JointedRig::ReleaseSpinImpulse)
        .Field("MaxKillAngle", &JointedRig::MaxKillAngle)
        .Field("MaxGrabAngle", &JointedRig::MaxGrabAngle)
        .Field("CatchTags", &JointedRig::CatchTags)
        .Field("DeflectTags", &JointedRig::DeflectTags)
        .Field("IgnoreTags", &JointedRig::IgnoreTags);
}
