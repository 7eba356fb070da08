/*
 * While a tagged body stays in the trigger, it is accelerated along world x, away from the zone's
 * own position.
 */
#include "world/props/ForceZone.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

void ForceZone::OnTriggerStay(const engine::Ref<engine::Collider>& other) {
    const auto body = other->attachedRigidbody();
    // The tag is read from the collider's own object, which need not be the one that carries the
    // rigidbody.
    if (!body || !ObjectTags::HasTag(other->gameObject(), Tag)) return;
    const float side = engine::Mathf::Sign(other->transform()->position().x - transform()->position().x);
    // Acceleration mode leaves mass out; a negative Strength pulls inwards.
    body->AddForce(engine::Vector3(side * Strength, 0.0f, 0.0f), engine::ForceMode::Acceleration);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ForceZone;
    engine::Registration::Class<ForceZone>("skarvel.ForceZone")
        .Base<engine::Object>()
        .Field("Tag", &ForceZone::Tag)
        .Field("Strength", &ForceZone::Strength);
}
