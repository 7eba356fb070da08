/*
 * Registers the three request types with the engine's reflection under their string names, each
 * with its base, its readable and writable properties and its constructors, so that a request can
 * be found and built by name.
 */
#include "actors/sensing/SensingRequests.h"

#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

// NoticeRequest lists both constructors; the shorter one leaves Kind at 0, which selects both
// slots.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<NoticeRequest>("skarvel.NoticeRequest")
        .Base<TargetRequest>()
        .Property("Notice", &NoticeRequest::Notice, &NoticeRequest::set_Notice)
        .Property("Kind", &NoticeRequest::Kind, &NoticeRequest::set_Kind)
        .Constructor<engine::Ref<engine::GameObject>, bool>()
        .Constructor<engine::Ref<engine::GameObject>, bool, int32_t>();
    engine::Registration::Class<SoundRequest>("skarvel.SoundRequest")
        .Base<Request>()
        .Property("SoundName", &SoundRequest::SoundName, &SoundRequest::set_SoundName)
        .Constructor<std::string>();
    engine::Registration::Class<LogRequest>("skarvel.LogRequest")
        .Base<Request>()
        .Property("Message", &LogRequest::Message, &LogRequest::set_Message)
        .Constructor<std::string>();
}
