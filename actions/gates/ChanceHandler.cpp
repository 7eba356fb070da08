/*
 * Lets a command sequence go on with a given probability. The draw happens in CreateRequest, once
 * for each well-formed command, and the passing request then runs through the inherited Execute.
 */
#include "actions/gates/ChanceHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

ChanceHandler::ChanceHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : GateHandler(actor, part) {
    set_Name(CommandWords::Chance);
}

std::shared_ptr<Request> ChanceHandler::CreateRequest(const std::string& text,
                                                      const std::shared_ptr<IActorComponent>& source,
                                                      CommandArguments args) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    float p = 0.0f;
    if (parts.size() != 2 || !CommandHandlerProvider::TryParseNumber(parts[1], p)) return nullptr;
    // With p = 0.25 a draw of 0.2 passes and 0.3 fails. A p of 1 or more always passes and a
    // negative p never does.
    if (engine::Random::value() > p) return nullptr;
    return CommandHandler::CreateRequest(text, source, std::move(args));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ChanceHandler>("skarvel.ChanceHandler")
        .Base<GateHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
