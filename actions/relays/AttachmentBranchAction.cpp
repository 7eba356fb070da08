/*
 * Picks one of two commands by what the slot holds at the moment of execution and runs it under
 * the same request, with the request's own arguments, before completing.
 */
#include "actions/relays/AttachmentBranchAction.h"

#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

void AttachmentBranchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // The order matters: a null module or an empty slot counts as not held, and the object is
    // fetched only from an occupied slot. An empty Tag accepts any object.
    const bool held = Attachments && Attachments->IsAttached(Slot) &&
                      (Tag.empty() || ObjectTags::HasTag(Attachments->GetObject(Slot), Tag));
    Actor()->RunSubCommand(held ? HeldCommand : OtherCommand, request, request->Args());
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<AttachmentBranchAction>("skarvel.AttachmentBranchAction")
        .Base<ActorActionGroup>()
        .Field("Slot", &AttachmentBranchAction::Slot)
        .Field("Tag", &AttachmentBranchAction::Tag)
        .Field("HeldCommand", &AttachmentBranchAction::HeldCommand)
        .Field("OtherCommand", &AttachmentBranchAction::OtherCommand)
        .Field("Attachments", &AttachmentBranchAction::Attachments, {.attributes = InjectAttribute::Mark()});
}
