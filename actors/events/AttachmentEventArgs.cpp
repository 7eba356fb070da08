/*
 * Exposes the attachment event payload to the engine's reflection and registers its event channel
 * under the same name. Target is registered without a setter because it reads the same reference
 * as Object, so setting Object changes both.
 */
#include "actors/events/AttachmentEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::AttachmentEventArgs;
    engine::Registration::Class<AttachmentEventArgs>("skarvel.AttachmentEventArgs")
        .Base<engine::EventArgs>()
        .Property("Object", &AttachmentEventArgs::Object, &AttachmentEventArgs::set_Object)
        .Property("Slot", &AttachmentEventArgs::Slot, &AttachmentEventArgs::set_Slot)
        .Property("Target", &AttachmentEventArgs::Target)
        .Constructor<>()
        .Constructor<engine::Ref<engine::GameObject>, int32_t>();
    skarvel::EventChannel<AttachmentEventArgs>::Register("skarvel.AttachmentEventArgs");
}
