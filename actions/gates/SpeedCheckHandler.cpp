/*
 * Gates a command sequence on the current speed of the actor's rigidbody. CreateRequest strips an
 * optional comparison mark, parses the limit and compares it with the speed at that moment.
 */
#include "actions/gates/SpeedCheckHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/Format.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

SpeedCheckHandler::SpeedCheckHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : GateHandler(actor, part) {
    set_Name(CommandWords::Speed);
}

std::shared_ptr<Request> SpeedCheckHandler::CreateRequest(const std::string& text,
                                                          const std::shared_ptr<IActorComponent>& source,
                                                          CommandArguments args) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    if (parts.size() != 2) return nullptr;
    // This is a view into parts[1], so dropping the mark copies nothing, but parts must outlive
    // it.
    std::string_view number = parts[1];
    bool atLeast = false;
    if (number.starts_with(CommandWords::SpeedAtMostMark)) {
        number.remove_prefix(1);
    } else if (number.starts_with(CommandWords::SpeedAtLeastMark)) {
        number.remove_prefix(1);
        atLeast = true;
    }
    float limit = 0.0f;
    if (!CommandHandlerProvider::TryParseNumber(number, limit)) return nullptr;
    const auto body = Actor()->GetComponent<engine::Rigidbody>();
    // Reached only when the text is well formed; a malformed command returns null even on an actor
    // without a body.
    if (!body) throw engine::InvalidOperationError(engine::Format(CommandWords::SpeedWithoutBody, Actor()->name()));
    const float speed = body->velocity().magnitude();
    // Both comparisons include the limit. A velocity of (3, -4, 0) has speed 5, so a limit of 5
    // passes either way, while a limit of 4 passes only as at-least.
    if (atLeast ? speed < limit : speed > limit) return nullptr;
    return CommandHandler::CreateRequest(text, source, std::move(args));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<SpeedCheckHandler>("skarvel.SpeedCheckHandler")
        .Base<GateHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
