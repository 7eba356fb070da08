/*
 * Scales the mass and hinge springs of the bodies picked by name suffix, then switches their
 * angular drag with the camera's distance. Each near call also gives KickBody a random vertical
 * impulse, after the drag has been lowered for swinging.
 */
#include "world/gated/GatedHingeBody.h"

#include "core/math/RandomUtil.h"
#include "engine/math/Random.h"
#include "engine/physics/HingeJoint.h"
#include "engine/reflection/Registration.h"
#include "world/gated/GatedBodies.h"

namespace skarvel {

void GatedHingeBody::Start() {
    NearAngularDrag = NearAngularDragDefault;
    if (!KickBody) KickBody = GetComponent<engine::Rigidbody>();
    Bodies.clear();
    for (const auto& body : GetComponentsInChildren<engine::Rigidbody>()) {
        if (!body->gameObject()->name().ends_with(BodyNameSuffix)) continue;
        Bodies.push_back(body);
        // Scales the current value in place, so running Start twice would multiply mass and spring
        // twice.
        body->set_mass(body->mass() * MassFactor);
        if (const auto hinge = body->GetComponent<engine::HingeJoint>()) {
            engine::JointSpring spring = hinge->spring();
            // With the default factors a spring of 10 becomes 80 while a mass of 3 becomes 6. The
            // changed copy takes effect only once it is set back on the hinge.
            spring.spring *= MassFactor * SpringFactor;
            hinge->set_spring(spring);
        }
    }
    CameraProximityBehaviour::Start();
}

void GatedHingeBody::OnFar() {
    for (const auto& body : Bodies)
        if (body) body->set_angularDrag(FarAngularDrag);
}

void GatedHingeBody::OnNear() {
    for (const auto& body : Bodies)
        if (body) body->set_angularDrag(NearAngularDrag);
    if (!KickBody) return;
    // The sign picks the direction along the down vector: a size of 3 pushes down, -3 pushes up.
    const float size = engine::Random::Range(KickMin, KickMax) * static_cast<float>(RandomUtil::Sign());
    KickBody->AddForce(engine::Vector3(0.0f, -1.0f, 0.0f) * size, engine::ForceMode::Impulse);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::GatedHingeBody;
    engine::Registration::Class<GatedHingeBody>("skarvel.GatedHingeBody")
        .Base<skarvel::CameraProximityBehaviour>()
        .Field("KickMin", &GatedHingeBody::KickMin)
        .Field("KickMax", &GatedHingeBody::KickMax)
        .Field("KickBody", &GatedHingeBody::KickBody)
        .Field("FarAngularDrag", &GatedHingeBody::FarAngularDrag)
        .Field("MassFactor", &GatedHingeBody::MassFactor)
        .Field("SpringFactor", &GatedHingeBody::SpringFactor);
}
