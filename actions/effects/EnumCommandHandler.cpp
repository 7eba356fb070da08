/*
 * Translates a command that names a slot into a sub-command for that slot. CreateRequest reads the
 * mode from the word and the slot from the argument, and stores both in the request. Execute picks
 * the most specific command the actor's runner knows, passes it the slot, and completes its own
 * request in the same call.
 */
#include "actions/effects/EnumCommandHandler.h"

#include <string_view>

#include "actions/CommandWords.h"
#include "actions/effects/EnumArgument.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "actors/runner/CommandRunner.h"
#include "core/log/Log.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

namespace {

// Only the beginning has to match, so a longer word that starts with the prefix selects the same
// mode.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && engine::OrdinalIgnoreCaseEqual{}(text.substr(0, prefix.size()), prefix);
}

} // namespace

EnumCommandHandler::EnumCommandHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::SlotTake);
    RequestType = &engine::TypeInfo::Of<EnumCommandRequest>();
}

int32_t EnumCommandHandler::ModeOf(const std::string& word) {
    if (StartsWithIgnoreCase(word, CommandWords::Throw)) return EnumCommandRequest::kThrow;
    if (StartsWithIgnoreCase(word, CommandWords::Forget)) return EnumCommandRequest::kForget;
    return EnumCommandRequest::kTake;
}

const char* EnumCommandHandler::BaseWord(int32_t mode) {
    // Throw and forget share one base word; the extra true argument added in Execute is what tells
    // them apart.
    return mode == EnumCommandRequest::kTake ? CommandWords::SlotBaseTake : CommandWords::SlotBaseThrow;
}

std::shared_ptr<Request> EnumCommandHandler::CreateRequest(const std::string& text,
                                                           const std::shared_ptr<IActorComponent>& source,
                                                           CommandArguments) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    // A text without exactly one argument is refused silently, while an unknown slot is logged by
    // ParseEnumMember before it is refused.
    if (parts.size() != 2) return nullptr;
    const auto slot = ParseEnumMember<AttachSlot>(Actor(), parts[1], true, CommandWords::SlotUnknown);
    if (!slot) return nullptr;
    // Mode first, then slot: the boxes must fit the constructor registered for EnumCommandRequest
    // below.
    return Request::Create(shared_from_this(), text, RequestType, Part(), source,
                           std::vector<engine::Box>{engine::Box(ModeOf(parts[0])), engine::Box(*slot)});
}

void EnumCommandHandler::Execute(const std::shared_ptr<Request>& request) {
    const auto& command = RequireKind<EnumCommandRequest>(*this, request);
    Begin(request);
    std::vector<engine::Box> args{engine::Box(command.Slot)};
    if (command.Mode == EnumCommandRequest::kForget) args.emplace_back(true);
    const std::string base = BaseWord(command.Mode);
    // Slot two in the take mode looks for the take base word followed by the registered text of
    // Two, and then for the base word alone. The chosen pointer refers to one of these two local
    // strings, so both must outlive the call that uses it.
    const std::string composed = base + engine::Box(command.Slot).ToString();
    const auto& runner = Actor()->Runner;
    const std::string* chosen = runner->FindHandler(composed) ? &composed : runner->FindHandler(base) ? &base : nullptr;
    if (!chosen) {
        LOG_ERROR(Actor(), CommandWords::SlotCommandMissing, composed, base);
        // Begin has already started the request, so it has to be ended here and not merely
        // abandoned.
        Cancel(request);
        return;
    }
    // The sub-command's request is not kept or waited for, so its outcome has no influence on this
    // one completing.
    Actor()->RunSubCommand(*chosen, request, std::move(args));
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<EnumCommandRequest>("skarvel.EnumCommandRequest")
        .Base<Request>()
        .Field("Mode", &EnumCommandRequest::Mode)
        .Field("Slot", &EnumCommandRequest::Slot)
        .Constructor<int32_t, AttachSlot>();
    engine::Registration::Class<EnumCommandHandler>("skarvel.EnumCommandHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
