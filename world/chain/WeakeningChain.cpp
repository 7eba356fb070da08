/*
 * Runs a hanging chain of jointed bodies that can be broken at a link, with an optional object
 * held at its free end. Bodies runs from the free end at the front to the fixed end at the back,
 * and a joint's connected body is the next one up; the breaking code relies on this order. Start
 * collects the links and reads their damping, which the near and far callbacks then switch. Break
 * requests pass a cooldown into BreakRoutine, which loosens the part above, frees the part below,
 * releases the held object and later destroys the freed links.
 */
#include "world/chain/WeakeningChain.h"

#include <cmath>
#include <numbers>

#include "core/objects/InstantiateUtil.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/collections/ArraySort.h"
#include "engine/math/Random.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/HingeJoint.h"
#include "engine/reflection/Registration.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/ObjectTags.h"
#include "world/WorldWords.h"
#include "world/gated/GatedBodies.h"

namespace skarvel {

using engine::ForceMode;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

namespace {

float RandomSign() { return engine::Random::value() < 0.5f ? -1.0f : 1.0f; }

// Kinematic bodies are left out even with the link tag, so the back of Bodies is the highest link
// that physics still moves.
bool IsLink(const Ref<Rigidbody>& body) {
    return ObjectTags::HasTag(body->gameObject(), WorldWords::LinkTag) && !body->isKinematic();
}

void SetDamping(const Ref<GameObject>& object, float drag, float angularDrag) {
    if (!object) return;
    if (const auto body = object->GetComponent<Rigidbody>()) {
        body->set_drag(drag);
        body->set_angularDrag(angularDrag);
    }
}

} // namespace

void WeakeningChain::Break(const Ref<GameObject>& link) { RequestBreak(link, false); }
void WeakeningChain::BreakWithHitEffect(const Ref<GameObject>& link) { RequestBreak(link, true); }
void WeakeningChain::BreakAtFixedEnd() { RequestBreak({}, false); }
void WeakeningChain::BreakAtFixedEndWithHitEffect() { RequestBreak({}, true); }

void WeakeningChain::RequestBreak(const Ref<GameObject>& link, bool hitEffect) {
    // With a last break at 10 and a cooldown of 0.5, requests are refused up to and including
    // 10.5. BreakRoutine sets the time after it has accepted the link, so a rejected link does not
    // start a cooldown.
    if (engine::Time::time() - LastBreakTime <= BreakCooldown) return;
    StartCoroutine(BreakRoutine(Ref<WeakeningChain>(this), link, hitEffect));
}

void WeakeningChain::Start() {
    ProximityBehaviour = GetComponentInChildren<engine::AudioSource>();
    CollectBodies();
    if (!Bodies.empty()) {
        // A chain with a load keeps its authored masses and damping until it breaks; an empty one
        // is loosened from the start.
        if (HeldObject) HangHeldObject();
        else WeakenFrom(Bodies.front());
        // Read after WeakenFrom, so an unloaded chain remembers the loosened drag of 0.2. It must
        // also come before the far damping is applied, which overwrites the values on the bodies.
        NearDrag = Bodies.front()->drag();
        NearAngularDrag = Bodies.front()->angularDrag();
    }
    if (HeldObject)
        if (const auto held = HeldObject->GetComponent<Rigidbody>()) {
            HeldNearDrag = held->drag();
            HeldNearAngularDrag = held->angularDrag();
        }
    CameraProximityBehaviour::Start();
}

void WeakeningChain::CollectBodies() {
    Bodies.clear();
    auto all = GetComponentsInChildren<Rigidbody>(true);
    // Ordinal names: content pads link numbers so that they sort.
    engine::ArraySort(all, [](const Ref<Rigidbody>& a, const Ref<Rigidbody>& b) {
        // The comparison goes character by character: "Link10" sorts before "Link2", but after
        // "Link02". A wrong order would swap the free and fixed ends.
        return a->gameObject()->name().compare(b->gameObject()->name());
    });
    // A held load strains the joints more, and more solver iterations keep them from stretching.
    const int32_t iterations = HeldObject ? 100 : 25;
    bool cut = false;
    for (const auto& body : all) {
        if (cut) {
            // Past the cut, the remaining bodies in name order lie above it and are removed,
            // whether they are links or not.
            engine::Object::Destroy(body->gameObject());
            continue;
        }
        if (!IsLink(body)) continue;
        Bodies.push_back(body);
        body->set_solverIterations(iterations);
        const auto joint = body->GetComponent<engine::ConfigurableJoint>();
        const auto upper = joint ? joint->connectedBody() : Ref<Rigidbody>();
        if (!upper || upper->gameObject()->activeInHierarchy()) continue;
        // The link above was switched off in the scene: the chain is cut here.
        engine::Object::Destroy(upper->gameObject());
        joint->set_angularYZDrive({0.0f, 0.0f, 0.0f});
        if (CutAnchor) {
            // The anchor is moved to the joint's world position before it is connected, so the
            // shortened chain hangs from where this link already is.
            CutAnchor->transform()->set_position(body->transform()->TransformPoint(joint->anchor()));
            joint->set_connectedBody(CutAnchor->GetComponent<Rigidbody>());
        }
        cut = true;
    }
}

void WeakeningChain::HangHeldObject() {
    const auto& freeEnd = Bodies.front();
    auto hinge = freeEnd->gameObject()->AddComponent<engine::HingeJoint>();
    hinge->set_connectedBody(HeldObject->GetComponent<Rigidbody>());
    hinge->set_axis({0.0f, 0.0f, 1.0f});
    hinge->set_enablePreprocessing(false);
    // The hinge's anchor is in the link's local space, hence the conversion from the attach
    // point's world position.
    if (HeldAttachPoint) hinge->set_anchor(freeEnd->transform()->InverseTransformPoint(HeldAttachPoint->position()));
}

// Follows the joints upward and stops at a kinematic body, a body without a ConfigurableJoint or
// one connected to nothing. The joints must not form a ring, or the walk would not end.
void WeakeningChain::WeakenFrom(Ref<Rigidbody> body) {
    for (bool first = true; body && !body->isKinematic(); first = false) {
        // Mass follows the link's length: a y scale of 1.2 gives 0.6.
        body->set_mass(body->transform()->localScale().y * 0.5f);
        body->set_drag(0.2f);
        body->set_angularDrag(0.0f);
        if (!first) {
            // The two draws are independent, so a link is pushed right in a quarter of cases, left
            // in a quarter, and in the other half gets no net push. The first body is spared;
            // after a break it has just received the break's own push.
            if (engine::Random::value() < 0.5f) body->AddForce(Vector3::right() * WeakenSideImpulse, ForceMode::Impulse);
            if (engine::Random::value() < 0.5f) body->AddForce(Vector3::left() * WeakenSideImpulse, ForceMode::Impulse);
        }
        const auto joint = body->GetComponent<engine::ConfigurableJoint>();
        body = joint ? joint->connectedBody() : Ref<Rigidbody>();
    }
}

void WeakeningChain::FixedUpdate() {
    if (!IsNear) return;
    for (const auto& body : Bodies)
        if (body && !body->isKinematic()) body->AddForce(ExtraForce, ForceMode::Force);
}

void WeakeningChain::OnNear() {
    if (ProximityBehaviour) ProximityBehaviour->set_enabled(true);
    GatedBodies::SetDamping(Bodies, NearDrag, NearAngularDrag);
    SetDamping(HeldObject, HeldNearDrag, HeldNearAngularDrag);
    const float kick = engine::Random::Range(NearKickMin, NearKickMax) * RandomSign();
    // The load takes the kick if there is one; otherwise the lowest link still alive does. Entries
    // of destroyed links stay in Bodies and have to be skipped.
    Ref<Rigidbody> kicked = HeldObject ? HeldObject->GetComponent<Rigidbody>() : Ref<Rigidbody>();
    if (!HeldObject)
        for (const auto& body : Bodies)
            if (body) {
                kicked = body;
                break;
            }
    if (kicked) kicked->AddForce(Vector3::right() * kick, ForceMode::Impulse);
}

void WeakeningChain::OnFar() {
    if (ProximityBehaviour) ProximityBehaviour->set_enabled(false);
    GatedBodies::SetDamping(Bodies, FarDrag, FarAngularDrag);
    SetDamping(HeldObject, FarDrag, FarAngularDrag);
}

engine::Routine WeakeningChain::BreakRoutine(Ref<WeakeningChain> self, Ref<GameObject> link, bool hitEffect) {
    // Several breaks may run at once and share the chain list: it is read by index, never
    // held by iterator across a wait.
    Ref<Rigidbody> linkBody;
    if (link) {
        bool found = false;
        // A link that was already freed is no longer in Bodies, so a second break on it ends here.
        for (const auto& body : self->Bodies) found = found || (body && body->gameObject() == link);
        if (!found) co_return;
        linkBody = link->GetComponent<Rigidbody>();
    } else {
        // The fixed end is gone once it broke, and every link below went with it.
        if (self->Bodies.empty() || !self->Bodies.back()) co_return;
        linkBody = self->Bodies.back();
        link = linkBody->gameObject();
    }
    self->LastBreakTime = engine::Time::time();

    for (const auto& renderer : link->GetComponentsInChildren<engine::Renderer>()) renderer->set_enabled(false);
    // The effects, the push direction and the joint are all read from the link, so it has to exist
    // until the Destroy below.
    const auto at = link->transform();
    if (self->BreakEffect) InstantiateUtil::InstantiateAt(self->BreakEffect, at);
    if (hitEffect && self->HitBreakEffect) InstantiateUtil::InstantiateAt(self->HitBreakEffect, at);

    // A link without a joint has nothing above it to push.
    if (const auto joint = link->GetComponent<engine::Joint>())
        if (const auto upper = joint->connectedBody()) {
            // Points from the broken link to its upper neighbour: with the neighbour at (0, 5, 0)
            // and the link at (0, 4, 0) it is (0, 1, 0).
            const Vector3 away = (upper->transform()->position() - at->position()).normalized();
            upper->AddForce(away * self->BreakPushImpulse, ForceMode::Impulse);
            self->WeakenFrom(upper);
        }

    std::vector<Ref<Rigidbody>> freed;
    // Uses the link's place in Bodies to tell what hangs below it. The link's own entry is not
    // erased and becomes a dead reference once the object is destroyed.
    self->FreeBodiesBelow(linkBody, freed);
    engine::Object::Destroy(link);
    co_yield CoroutineUtil::FixedUpdateWait();

    if (self->HeldObject) {
        const Ref<GameObject> held = self->HeldObject;
        // This clears HeldObject before the next wait, so another break running at the same time
        // cannot release the load twice.
        const Ref<Rigidbody> heldBody = self->ReleaseHeldObject();
        // One physics step lets the release take effect on the velocity; tested at once, a load
        // still at rest would end the loop below immediately.
        co_yield CoroutineUtil::FixedUpdateWait();
        // A held object destroyed meanwhile ends the wait; the clean-up still runs.
        while (held && heldBody && heldBody->velocity().y < -1.0f) co_yield CoroutineUtil::FixedUpdateWait();
        co_yield CoroutineUtil::WaitForSeconds(0.2f);
        // The first freed body is the old free end, which carries the hinge to the load. The load
        // thus stays attached to the loose piece until its fall has slowed. If the free end itself
        // was broken, the list is empty and the hinge went with that link.
        if (!freed.empty() && freed.front())
            if (const auto hinge = freed.front()->GetComponent<engine::HingeJoint>()) engine::Object::Destroy(hinge);
    }

    co_yield CoroutineUtil::WaitForSeconds(10.0f);
    // Bodies destroyed elsewhere meanwhile are skipped.
    for (const auto& body : freed)
        if (body) engine::Object::Destroy(body->gameObject());
}

// Moves the links in front of linkBody from Bodies to freed, in order. With A, B, C, D, E and a
// break at D, A and B go limp, C is cut loose, and Bodies keeps D and E.
void WeakeningChain::FreeBodiesBelow(const Ref<Rigidbody>& linkBody, std::vector<Ref<Rigidbody>>& freed) {
    int32_t k = 0;
    for (size_t i = 0; i < Bodies.size();) {
        // A copy, because the erase below would invalidate a reference into the vector.
        const Ref<Rigidbody> body = Bodies[i];
        if (!body) {
            ++i;
            continue;
        }
        if (body == linkBody) break;
        if (!ObjectTags::HasTag(body->gameObject(), WorldWords::LinkTag)) {
            ++i;
            continue;
        }
        const auto joint = body->GetComponent<engine::ConfigurableJoint>();
        if (i + 1 < Bodies.size() && Bodies[i + 1] == linkBody) {
            // This is the link right under the break, and its joint leads to the link about to be
            // destroyed. The others keep their joints, so the freed part falls as one piece.
            if (joint) engine::Object::Destroy(joint);
            body->AddTorque(Vector3::forward() * (FreedSpinImpulse * RandomSign()), ForceMode::Impulse);
            body->AddForce(Vector3::down() * FreedDropImpulse, ForceMode::Impulse);
        } else if (joint) {
            // The drive is read, changed and written back, so its settings other than spring and
            // damper are kept.
            engine::JointDrive drive = joint->angularYZDrive();
            drive.positionSpring = 0.0f;
            drive.positionDamper = 0.0f;
            joint->set_angularYZDrive(drive);
            // A sine over ten links spreads the push as a wave: the lowest link gets 0, the next
            // sin(36 degrees), about 0.59, times a random factor from 0 to 2.
            const float wave = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 10.0f);
            body->AddForce(Vector3::right() * (LimpSideImpulse * wave * engine::Random::Range(0.0f, 2.0f)),
                           ForceMode::Impulse);
        }
        freed.push_back(body);
        // The next link slides into index i, so i does not advance here.
        Bodies.erase(Bodies.begin() + static_cast<std::ptrdiff_t>(i));
        ++k;
    }
}

// HeldObject must be set when this is called. The result is null for a load without a body, which
// ends the caller's wait for the fall.
Ref<Rigidbody> WeakeningChain::ReleaseHeldObject() {
    const Ref<GameObject> held = HeldObject;
    HeldObject = {};
    const auto body = held->GetComponent<Rigidbody>();
    if (body) {
        // A negative value means that the body keeps its own setting; zero is applied as a real
        // value.
        if (ReleaseMass >= 0.0f) body->set_mass(ReleaseMass);
        if (ReleaseDrag >= 0.0f) body->set_drag(ReleaseDrag);
        if (ReleaseAngularDrag >= 0.0f) body->set_angularDrag(ReleaseAngularDrag);
        // A velocity change gives the same drop speed whatever the mass, including the one set
        // just above.
        if (ReleaseDropSpeed != 0.0f) body->AddForce(Vector3::down() * ReleaseDropSpeed, ForceMode::VelocityChange);
    }
    if (!ReleaseTag.empty())
        if (const auto tagged = held->GetComponent<TaggedObject>()) tagged->SetTag(ReleaseTag);
    return body;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::WeakeningChain;
    engine::Registration::Class<WeakeningChain>("skarvel.WeakeningChain")
        .Base<skarvel::CameraProximityBehaviour>()
        .Field("CutAnchor", &WeakeningChain::CutAnchor)
        .Field("HitBreakEffect", &WeakeningChain::HitBreakEffect)
        .Field("BreakEffect", &WeakeningChain::BreakEffect)
        .Field("HeldObject", &WeakeningChain::HeldObject)
        .Field("HeldAttachPoint", &WeakeningChain::HeldAttachPoint)
        .Field("ReleaseDropSpeed", &WeakeningChain::ReleaseDropSpeed)
        .Field("ReleaseMass", &WeakeningChain::ReleaseMass)
        .Field("ReleaseDrag", &WeakeningChain::ReleaseDrag)
        .Field("ReleaseAngularDrag", &WeakeningChain::ReleaseAngularDrag)
        .Field("ReleaseTag", &WeakeningChain::ReleaseTag)
        .Field("NearKickMin", &WeakeningChain::NearKickMin)
        .Field("NearKickMax", &WeakeningChain::NearKickMax)
        .Field("FarDrag", &WeakeningChain::FarDrag)
        .Field("FarAngularDrag", &WeakeningChain::FarAngularDrag)
        .Field("ExtraForce", &WeakeningChain::ExtraForce)
        .Field("BreakPushImpulse", &WeakeningChain::BreakPushImpulse)
        .Field("WeakenSideImpulse", &WeakeningChain::WeakenSideImpulse)
        .Field("FreedSpinImpulse", &WeakeningChain::FreedSpinImpulse)
        .Field("FreedDropImpulse", &WeakeningChain::FreedDropImpulse)
        .Field("LimpSideImpulse", &WeakeningChain::LimpSideImpulse)
        .Field("BreakCooldown", &WeakeningChain::BreakCooldown)
        .Method(skarvel::WorldWords::ChainBreakMessage, &WeakeningChain::BreakAtFixedEnd)
        .Method(skarvel::WorldWords::ChainHitBreakMessage, &WeakeningChain::BreakAtFixedEndWithHitEffect);
}
