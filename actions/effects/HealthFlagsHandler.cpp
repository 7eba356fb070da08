/*
 * Adds result flags to the actor's health level on command. A text is either one of two fixed
 * shortcuts for a response flag, or a word with an argument that names the flags. CreateRequest
 * turns both forms into the same integer bits, so Execute does not need to know which was used.
 */
#include "actions/effects/HealthFlagsHandler.h"

#include "actions/CommandWords.h"
#include "actions/effects/EnumArgument.h"
#include "actions/effects/MessageResultFlags.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

namespace {

// The whole text is compared, ignoring case, so a shortcut followed by an argument is not
// recognised as one.
std::optional<MessageResultFlags> Shortcut(const std::string& text) {
    const engine::OrdinalIgnoreCaseEqual same;
    if (same(text, CommandWords::RespondFirst)) return MessageResultFlags::ResponseA;
    if (same(text, CommandWords::RespondSecond)) return MessageResultFlags::ResponseB;
    return std::nullopt;
}

} // namespace

HealthFlagsHandler::HealthFlagsHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::HitFlags);
    RequestType = &engine::TypeInfo::Of<HealthFlagsRequest>();
}

std::shared_ptr<Request> HealthFlagsHandler::CreateRequest(const std::string& text,
                                                           const std::shared_ptr<IActorComponent>& source,
                                                           CommandArguments) {
    // Shortcuts are tried before splitting because they carry no argument and could not supply the
    // two parts required below.
    auto flags = Shortcut(text);
    if (!flags) {
        const auto parts = CommandHandlerProvider::SplitArguments(text);
        if (parts.size() != 2) return nullptr;
        // Case matters here, unlike in the shortcuts. Combinations are accepted, since the check
        // for a single member is not applied: the texts of Damaged and Defeated joined by a comma
        // set both flags. A rejected argument is logged, a wrong number of parts is not.
        flags = ParseEnumArgument<MessageResultFlags>(Actor(), parts[1], false, CommandWords::FlagsUnknown);
        if (!flags) return nullptr;
    }
    // The flags are boxed as plain bits because the constructor registered for HealthFlagsRequest
    // takes an int32_t, not the enumeration.
    return Request::Create(shared_from_this(), text, RequestType, Part(), source,
                           std::vector<engine::Box>{engine::Box(ToBits(*flags))});
}

void HealthFlagsHandler::Execute(const std::shared_ptr<Request>& request) {
    const int32_t flags = RequireKind<HealthFlagsRequest>(*this, request).Flags;
    Begin(request);
    // Outside a message the level logs the error; the command still succeeds.
    Health->AddResultFlags(flags);
    Complete(request);
}

} // namespace skarvel

// The texts given to the enumeration are the ones the flags argument is parsed against. The mark
// on the Health field is what requests its injection; Execute uses the field without a check.
ENGINE_REGISTRATION {
    using namespace skarvel;
    namespace W = CommandWords;
    using F = MessageResultFlags;
    engine::Registration::Enum<F>("skarvel.MessageResultFlags",
                                  {{F::Damaged, W::FlagDamaged},
                                   {F::Healed, W::FlagHealed},
                                   {F::Defeated, W::FlagDefeated},
                                   {F::ResponseA, W::FlagResponseA},
                                   {F::ResponseB, W::FlagResponseB}},
                                  true);
    engine::Registration::Class<HealthFlagsRequest>("skarvel.HealthFlagsRequest")
        .Base<Request>()
        .Field("Flags", &HealthFlagsRequest::Flags)
        .Constructor<int32_t>();
    engine::Registration::Class<HealthFlagsHandler>("skarvel.HealthFlagsHandler")
        .Base<CommandHandler>()
        .Field("Health", &HealthFlagsHandler::Health, {.attributes = InjectAttribute::Mark()})
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
