/*
 * Turns a two-part command text into a sound request and plays the named sound when that request
 * runs. CreateRequest stores the name as the request's only argument, and Execute reads it back
 * through SoundRequest, so the request type set in the constructor has to match that cast.
 */
#include "actors/sensing/PlaySoundHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/sensing/SensingRequests.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

PlaySoundHandler::PlaySoundHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::PlaySound);
    RequestType = &engine::TypeInfo::Of<SoundRequest>();
}

std::shared_ptr<Request> PlaySoundHandler::CreateRequest(const std::string& text,
                                                         const std::shared_ptr<IActorComponent>& source,
                                                         CommandArguments) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    // Exactly two parts are required: a text with no name, or with an extra part after it, gives
    // no request.
    if (parts.size() != 2) return nullptr;
    return Request::Create(shared_from_this(), text, RequestType, Part(), source,
                           std::vector<engine::Box>{engine::Box(parts[1])});
}

void PlaySoundHandler::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // The request completes before the sound is started, so nothing waiting on it waits for
    // playback.
    Complete(request);
    Sounds->PlayFirst(std::static_pointer_cast<SoundRequest>(request)->SoundName());
}

} // namespace skarvel

// Execute dereferences Sounds without a check, so injection must come before the first request
// runs.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<PlaySoundHandler>("skarvel.PlaySoundHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>()
        .Field("Sounds", &PlaySoundHandler::Sounds, inject);
}
