/*
 * Leads trigger and collision contacts into SendTo, which filters by tag and hands the object, the
 * code and a boxed reference to this sender to the message router.
 */
#include "world/level/TaggedMessageSender.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflection/Registration.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

void TaggedMessageSender::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    // The collider is tested here because it is dereferenced for its object; SendTo tests the
    // object itself.
    if (other) SendTo(other->gameObject());
}

void TaggedMessageSender::OnCollisionEnter(const engine::Collision& collision) { SendTo(collision.gameObject()); }

int32_t TaggedMessageSender::SendTo(const engine::Ref<engine::GameObject>& object) {
    // A null object is refused even when Tag is empty.
    if (!object || (!Tag.empty() && !ObjectTags::HasTag(object, Tag))) return 0;
    return MessageRouter::Send(engine::Box(engine::Ref<TaggedMessageSender>(this)), object, Code);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TaggedMessageSender;
    engine::Registration::Class<TaggedMessageSender>("skarvel.TaggedMessageSender")
        .Base<engine::Object>()
        .Field("Tag", &TaggedMessageSender::Tag)
        .Field("Code", &TaggedMessageSender::Code);
}
