/*
 * Turns a two-part wait text into a request and keeps that request running on fixed-step time. The
 * text is parsed once, on creation; the drawn duration and the stall flag then travel in the
 * request, so the handler itself holds nothing about a wait in progress. A stall is given its
 * source's channels and priority during the check, before execution starts the coroutine that ends
 * the request.
 */
#include "actions/gates/WaitHandler.h"

#include "actions/CommandWords.h"
#include "actions/gates/WaitRequest.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "core/log/Log.h"
#include "core/math/FloatRange.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/time/Time.h"

namespace skarvel {

WaitHandler::WaitHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::Wait);
    RequestType = &engine::TypeInfo::Of<WaitRequest>();
}

std::shared_ptr<Request> WaitHandler::CreateRequest(const std::string& text,
                                                    const std::shared_ptr<IActorComponent>& source, CommandArguments) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    // Exactly one colon is accepted: a bare word gives one part and "word:1:2" gives three, and
    // both yield no request.
    if (parts.size() != 2) return nullptr;
    float duration = 0.0f;
    if (parts[1].find(CommandWords::RangeMark) != std::string::npos) {
        const std::string_view range = parts[1];
        // For "1-3" mark is 1 and next is npos, so the length runs past the end and substr cuts it
        // to "3". For "1-3-9" next is 3, the length is 1, and the third number is ignored.
        const size_t mark = range.find('-');
        const size_t next = range.find('-', mark + 1);
        float a = 0.0f, b = 0.0f;
        if (!CommandHandlerProvider::TryParseNumber(range.substr(0, mark), a) ||
            !CommandHandlerProvider::TryParseNumber(range.substr(mark + 1, next - mark - 1), b))
            return nullptr;
        duration = FloatRange::RandomBetween(a, b);
    } else if (!CommandHandlerProvider::TryParseNumber(parts[1], duration)) {
        return nullptr;
    }
    // The stall word is lower case, so this is the lower-cased word compared with it.
    const bool holds = engine::OrdinalIgnoreCaseEqual{}(parts[0], CommandWords::Stall);
    // The boxes must stay in the order of the registered (float, bool) constructor.
    return Request::Create(shared_from_this(), text, RequestType, Part(), source,
                           std::vector<engine::Box>{engine::Box(duration), engine::Box(holds)});
}

bool WaitHandler::CanExecute(const std::shared_ptr<Request>& request) {
    const auto& wait = RequireKind<WaitRequest>(*this, request);
    if (!wait.HoldsChannels) return true;
    // A null source and a source that is no command handler both end up here as null, which is why
    // the message below tests the source before asking for its type.
    const auto holder = std::dynamic_pointer_cast<ICommandHandler>(request->Source());
    if (!holder) {
        const auto source = request->Source();
        LOG_ERROR(Actor(), CommandWords::StallWithoutHandler, request->Text(),
                  source ? engine::Type(std::type_index(typeid(*source))).FullName() : std::string("(none)"));
        return false;
    }
    request->set_Channels(holder->Channels());
    request->set_Priority(holder->Priority());
    return true;
}

void WaitHandler::Execute(const std::shared_ptr<Request>& request) {
    // Called for its check alone: it throws on a null or foreign request, which the unchecked cast
    // below relies on.
    RequireKind<WaitRequest>(*this, request);
    Begin(request);
    // Both pointers are passed by value, so the coroutine keeps the handler and the request alive
    // between steps.
    Actor()->StartCoroutine(
        Waiting(std::static_pointer_cast<WaitHandler>(shared_from_this()), std::static_pointer_cast<WaitRequest>(request)));
}

engine::Routine WaitHandler::Waiting(std::shared_ptr<WaitHandler> self, std::shared_ptr<WaitRequest> request) {
    const float start = engine::Time::fixedTime();
    // The bound is inclusive, so even a zero duration waits for one step. With a start of 10, a
    // duration of 0.05 and steps of 0.02, it waits through 10.02 and 10.04 and ends at 10.06.
    while (request->IsRunning() && engine::Time::fixedTime() <= start + request->Duration)
        co_yield engine::Box(CoroutineUtil::FixedUpdateWait());
    self->Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<WaitRequest>("skarvel.WaitRequest")
        .Base<Request>()
        .Field("Duration", &WaitRequest::Duration)
        .Field("HoldsChannels", &WaitRequest::HoldsChannels)
        .Constructor<float, bool>();
    engine::Registration::Class<WaitHandler>("skarvel.WaitHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
