/*
 * Fills attachment slots from objects already parented to the body at start, and offers a
 * condition that follows what one slot holds. The start-up pass walks the slots, attaches and
 * places physics children of each slot's body part, then puts the proxy back at the child's
 * original pose. The condition evaluates once when initialised, evaluates again on attach and
 * release events for its slot, and raises a change only when the result flips.
 */
#include "actions/attachment/AttachOnStart.h"
#include "actions/attachment/AttachmentCondition.h"
#include "actions/attachment/AttachmentModule.h"
#include "actions/parts/BodyPartModule.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"
#include "framework/physics/PhysicsObject.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

void AttachOnStart::Start() {
    ActorBehaviour::Start();
    if (!Attachments || !BodyParts) return;
    for (const AttachSlot member : AttachmentModule::Slots) {
        const auto slot = static_cast<int32_t>(member);
        BodyPart partId;
        // partId is set only when the lookup succeeds, so it must not be read before this check. A
        // slot that is already taken keeps what it holds.
        if (!AttachmentModule::SlotParts().TryGetValue(slot, partId) || !Attachments->IsSlotFree(slot)) continue;
        const auto part = BodyParts->GetPart(static_cast<int32_t>(partId), false);
        if (!part) continue;
        // The children are listed first because attaching moves objects in the hierarchy, which
        // would shift the indices of a live walk.
        std::vector<engine::Ref<engine::GameObject>> children;
        for (int32_t i = 0; i < part->childCount(); ++i) children.push_back(part->GetChild(i)->gameObject());
        for (const auto& child : children) {
            if (!child->activeInHierarchy() || !child->GetComponent<PhysicsObject>()) continue;
            // The pose is read before Attach, which may move the child away to wait under the
            // holder.
            const auto position = child->transform()->position();
            const auto rotation = child->transform()->rotation();
            // A later child is refused (and logged) because the slot is taken.
            const auto proxy = Attachments->Attach(slot, child, false);
            if (!proxy) continue;
            Attachments->Place(slot, child, proxy, engine::Vector3::zero());
            // This must follow Place, which hangs the proxy on the part at an offset and would
            // override the pose.
            proxy->transform()->set_position(position);
            proxy->transform()->set_rotation(rotation);
        }
    }
}

// Copies the settings only. Attachments has to be injected into the copy, and value_ is set by its
// own Initialize.
std::shared_ptr<ActorCondition> AttachmentCondition::Clone() const {
    auto copy = std::make_shared<AttachmentCondition>();
    copy->Slot = Slot;
    copy->Held = Held;
    copy->Tag = Tag;
    return copy;
}

// A missing module counts as an empty slot, and an object without the required tag counts as not
// held. With Held false, an empty slot or a wrongly tagged object therefore gives true. An empty
// Tag accepts any object.
bool AttachmentCondition::Evaluate() const {
    const auto object = Attachments ? Attachments->GetObject(static_cast<int32_t>(Slot)) : engine::Ref<engine::GameObject>();
    if (!object) return !Held;
    if (!Tag.empty() && !ObjectTags::HasTag(object, Tag)) return !Held;
    return Held;
}

// The starting value is stored before listening, so the first event is compared with a real state.
// Nothing is raised here, even when the condition starts out true.
void AttachmentCondition::Initialize(const engine::Ref<ActorRoot>& actor) {
    ActorCondition::Initialize(actor);
    value_ = Evaluate();
    if (!Events) return;
    using Handler = engine::EventHandler<AttachmentEventArgs>;
    const auto self = WeakSelf<AttachmentCondition>();
    Events->Listen<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectAttached),
                                        Handler::Bind<&AttachmentCondition::OnChanged>(self), true);
    Events->Listen<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectReleased),
                                        Handler::Bind<&AttachmentCondition::OnChanged>(self), true);
}

// Reads the slot again instead of trusting the kind of event, so one handler serves both attach
// and release.
void AttachmentCondition::OnChanged(const engine::Box&, const std::shared_ptr<AttachmentEventArgs>& args) {
    if (!args || args->Slot() != static_cast<int32_t>(Slot)) return;
    const bool value = Evaluate();
    if (value == value_) return;
    value_ = value;
    if (value) RaiseActivated();
    else RaiseDeactivated();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<AttachOnStart>("skarvel.AttachOnStart")
        .Base<ActorBehaviour>()
        .Field("Attachments", &AttachOnStart::Attachments, inject)
        .Field("BodyParts", &AttachOnStart::BodyParts, inject);
    engine::Registration::Class<AttachmentCondition>("skarvel.AttachmentCondition")
        .Base<ActorCondition>()
        .Field("Slot", &AttachmentCondition::Slot)
        .Field("Held", &AttachmentCondition::Held)
        .Field("Tag", &AttachmentCondition::Tag)
        .Field("Attachments", &AttachmentCondition::Attachments, inject)
        .Constructor<>();
}
