/*
 * Joins a body to whatever static stick surface it falls onto, then disables the component so that
 * one landing makes one joint. Unstick removes the joints but leaves the component disabled, so
 * Rearm has to follow before it can stick again.
 */
#include "world/spears/StickyJoint.h"

#include "audio/sounds/SoundDefinition.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"
#include "world/WorldWords.h"

namespace skarvel {

using engine::Ref;

void StickyJoint::OnTriggerEnter(const Ref<engine::Collider>& other) {
    // Trigger events reach a disabled component too.
    if (!enabled() || !other) return;
    const auto body = GetComponent<engine::Rigidbody>();
    // A rising body is passed over, so one thrown up through a surface sticks only on its way
    // down.
    if (!body || body->isKinematic() || body->velocity().y > 0.0f) return;
    if (other->isTrigger() || other->attachedRigidbody()) return;
    if (!ObjectTags::HasTag(other, WorldWords::StickSurfaceTag) || ObjectTags::HasTag(other, WorldWords::NoStickTag))
        return;
    set_enabled(false);
    // No connected body is set, which ties the joint to the world.
    gameObject()->AddComponent<engine::FixedJoint>()->set_enablePreprocessing(false);
    SoundDefinition::Play(Ref<StickyJoint>(this), WorldWords::StickSound, 1.0f, 1.0f);
}

void StickyJoint::Unstick() {
    for (const auto& joint : GetComponents<engine::Joint>()) engine::Object::Destroy(joint);
}

} // namespace skarvel

RTTR_REGISTRATION {
    using skarvel::StickyJoint;
    engine::Registration::Class<StickyJoint>("skarvel.StickyJoint").Base<engine::Object>();
}
