/*
 * Collects braking requests from probe hits and applies them in the physics step. OnProbeHit adds
 * one acceleration along the hit normal to Accumulated and counts it in HitCount; FixedUpdate
 * turns the sum into an average, pushes the body once and clears both. Several hits between two
 * steps therefore do not add up to a stronger push.
 */
#include "actions/probes/ContactRecoil.h"

#include <algorithm>
#include <cmath>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "core/text/StringUtil.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;
using engine::Vector3;

void ContactRecoil::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    Events->Listen<RaycastHitEventArgs>(
        ActorEvents::Name(ActorEvents::kProbeHit),
        engine::EventHandler<RaycastHitEventArgs>::Bind<&ContactRecoil::OnProbeHit>(Ref<ContactRecoil>(this)), on);
}

void ContactRecoil::OnProbeHit(const engine::Box&, const std::shared_ptr<RaycastHitEventArgs>& args) {
    if (!args || !StringUtil::EqualsIgnoreCase(args->Tag, ProbeTag)) return;
    const engine::RaycastHit& hit = args->Hit();
    if (!HitTag.empty()) {
        const auto body = hit.rigidbody();
        // The rigidbody's object goes first, so a tag on the body counts even when the ray struck
        // a collider on one of its children.
        const auto object = body ? body->gameObject() : hit.collider()->gameObject();
        if (!ObjectTags::HasTag(object, HitTag)) return;
    }
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    const Vector3 normal = hit.normal();
    const float approach = Vector3::Dot(body->velocity(), normal);
    // The normal points away from the surface, so an approach is negative: velocity (4, 0, 0)
    // against normal (-1, 0, 0) gives -4. Moving away or sliding along the surface asks for
    // nothing.
    if (approach > 0.0f || engine::Mathf::Approximately(approach, 0.0f)) return;
    // A hit nearer than Skin yields 0 instead of a negative distance, which would make the wanted
    // acceleration negative.
    const float distance = std::max(0.0f, hit.distance() - Skin);
    // Stopping over d from speed e takes e^2 / d; at the skin already the range's top.
    const float wanted = distance > 0.0f ? approach * approach / distance : std::numeric_limits<float>::infinity();
    Accumulated += normal * AccelerationRange->Clamp(wanted);
    HitCount += 1;
}

void ContactRecoil::FixedUpdate() {
    // Also keeps the average from dividing by zero. Requests of (-8, 0, 0) and (-4, 0, 0) give
    // (-6, 0, 0).
    if (HitCount > 0) {
        if (const auto body = Actor() ? Actor()->GetComponent<engine::Rigidbody>() : Ref<engine::Rigidbody>())
            body->AddForce(Accumulated / static_cast<float>(HitCount), engine::ForceMode::Acceleration);
    }
    // Cleared even when there was no body to push, so old requests never leak into a later step.
    Accumulated = Vector3::zero();
    HitCount = 0;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ContactRecoil>("skarvel.ContactRecoil")
        .Base<ActorBehaviour>()
        .Field("ProbeTag", &ContactRecoil::ProbeTag)
        .Field("HitTag", &ContactRecoil::HitTag)
        .Field("Skin", &ContactRecoil::Skin)
        .Field("AccelerationRange", &ContactRecoil::AccelerationRange)
        .Field("Accumulated", &ContactRecoil::Accumulated)
        .Field("HitCount", &ContactRecoil::HitCount);
}
