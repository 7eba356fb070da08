/*
 * Gates a command sequence on the tags of the object the command was given. CreateRequest looks
 * only at the first argument and passes the arguments on unchanged when the gate opens.
 */
#include "actions/gates/TagCheckHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

TagCheckHandler::TagCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : GateHandler(actor, part) {
    set_Name(CommandWords::Tagged);
}

std::shared_ptr<Request> TagCheckHandler::CreateRequest(const std::string& text,
                                                        const std::shared_ptr<IActorComponent>& source,
                                                        CommandArguments args) {
    // The object is read before args is moved into the base call below. A command without a game
    // object in first place fails the gate and does not throw.
    const auto object = FirstObject(args);
    if (!object) return nullptr;
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    if (parts.size() != 2 || !ObjectTags::HasTag(object, parts[1])) return nullptr;
    return CommandHandler::CreateRequest(text, source, std::move(args));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<TagCheckHandler>("skarvel.TagCheckHandler")
        .Base<GateHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
