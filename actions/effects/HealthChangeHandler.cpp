/*
 * Changes an actor's health level by the amount in a command text. CreateRequest splits the
 * argument into a mode and a number, and Execute lets the request apply itself to the injected
 * level, then completes at once.
 */
#include "actions/effects/HealthChangeHandler.h"

#include <string_view>

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "world/health/HealthChangeRequest.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

HealthChangeHandler::HealthChangeHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::Health);
    RequestType = &engine::TypeInfo::Of<HealthChangeRequest>();
}

std::shared_ptr<Request> HealthChangeHandler::CreateRequest(const std::string& text,
                                                            const std::shared_ptr<IActorComponent>& source,
                                                            CommandArguments) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    // The empty argument is refused here because front() below needs at least one character.
    if (parts.size() != 2 || parts[1].empty()) return nullptr;
    std::string_view amount = parts[1];
    int32_t mode = HealthChangeRequest::kSet;
    if (amount.front() == CommandWords::AddMark) mode = HealthChangeRequest::kAdd;
    else if (amount.front() == CommandWords::SubtractMark) mode = HealthChangeRequest::kSubtract;
    // The mark goes before parsing, so the parser sees only the number: the add mark followed by 5
    // gives kAdd with 5, and a plain 5 gives kSet with 5.
    if (mode != HealthChangeRequest::kSet) amount.remove_prefix(1);
    int32_t n = 0;
    if (!CommandHandlerProvider::TryParseInteger(amount, n)) return nullptr;
    // Amount first, mode second. Both boxes hold an int32_t, so swapping them would not show up as
    // a difference in type.
    return Request::Create(shared_from_this(), text, RequestType, Part(), source,
                           std::vector<engine::Box>{engine::Box(n), engine::Box(mode)});
}

void HealthChangeHandler::Execute(const std::shared_ptr<Request>& request) {
    const auto& change = RequireKind<HealthChangeRequest>(*this, request);
    Begin(request);
    // Injection must have filled Health before a command is executed, since the level is
    // dereferenced here.
    change.ApplyTo(*Health);
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<HealthChangeHandler>("skarvel.HealthChangeHandler")
        .Base<CommandHandler>()
        .Field("Health", &HealthChangeHandler::Health, {.attributes = InjectAttribute::Mark()})
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
