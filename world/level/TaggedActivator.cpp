/*
 * Passes trigger enter and exit to one method that sets the active state of the listed objects, on
 * for enter and off for exit.
 */
#include "world/level/TaggedActivator.h"

#include "engine/physics/Collider.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"
#include "world/WorldWords.h"

namespace skarvel {

void TaggedActivator::OnTriggerEnter(const engine::Ref<engine::Collider>& other) { Switch(other, true); }
void TaggedActivator::OnTriggerExit(const engine::Ref<engine::Collider>& other) { Switch(other, false); }

void TaggedActivator::Switch(const engine::Ref<engine::Collider>& other, bool active) {
    // Checked on exit too, so an untagged object leaving does not hide anything. The tag is looked
    // for on the collider's own object.
    if (!other || !ObjectTags::HasTag(other->gameObject(), WorldWords::TriggerTag)) return;
    for (const auto& object : Objects)
        if (object) object->SetActive(active);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TaggedActivator;
    engine::Registration::Class<TaggedActivator>("skarvel.TaggedActivator")
        .Base<engine::Object>()
        .Field("Objects", &TaggedActivator::Objects);
}
