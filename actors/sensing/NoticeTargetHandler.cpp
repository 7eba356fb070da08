/*
 * Makes an actor's awareness notice or forget an object that is passed in the command arguments.
 * CreateRequest reads the wanted action and kind from the text and packs them with the object into
 * a request. CanExecute then checks the request's type and target, and Execute passes the target
 * on to Awareness.
 */
#include "actors/sensing/NoticeTargetHandler.h"

#include "actions/CommandWords.h"
#include "actions/gates/GateHandler.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/sensing/SensingRequests.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

namespace {
bool Is(const std::string& part, const char* word) { return engine::OrdinalIgnoreCaseEqual{}(part, word); }
} // namespace

NoticeTargetHandler::NoticeTargetHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::Notice);
    RequestType = &engine::TypeInfo::Of<NoticeRequest>();
}

std::shared_ptr<Request> NoticeTargetHandler::CreateRequest(const std::string& text,
                                                            const std::shared_ptr<IActorComponent>& source,
                                                            CommandArguments args) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    const auto object = GateHandler::FirstObject(args);
    // Without an object, or a notice without its kind, the request cannot be built.
    if (parts.size() > 2 || !object) return nullptr;
    std::vector<engine::Box> built;
    if (Is(parts[0], CommandWords::Notice)) {
        if (parts.size() < 2) return nullptr;
        // An unknown kind word is not an error: it gives 0, which restricts the notice to neither
        // kind.
        const int32_t kind = Is(parts[1], CommandWords::NoticeKindSecondary) ? NoticeRequest::kSecondaryOnly
                             : Is(parts[1], CommandWords::NoticeKindTarget)  ? NoticeRequest::kTargetOnly
                                                                              : 0;
        built = {engine::Box(object), engine::Box(true), engine::Box(kind)};
    } else {
        // Any first word other than the notice word builds a forget request; a second part is
        // accepted but not read.
        built = {engine::Box(object), engine::Box(false)};
    }
    return Request::Create(shared_from_this(), text, RequestType, Part(), source, std::move(built));
}

bool NoticeTargetHandler::CanExecute(const std::shared_ptr<Request>& request) {
    const auto notice = std::dynamic_pointer_cast<NoticeRequest>(request);
    // A null request or one of another type throws here. Run calls this before it executes or
    // queues a request, which is what the unchecked cast in Execute relies on.
    if (!notice) throw engine::InvalidCastError("NoticeTargetHandler executes notice requests.");
    return notice->HasTargetObject();
}

void NoticeTargetHandler::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // The request is completed before awareness changes, so whatever Notice or Forget sets off
    // finds it already finished. The shared pointer keeps its data readable below.
    Complete(request);
    const auto notice = std::static_pointer_cast<NoticeRequest>(request);
    const engine::Ref<engine::GameObject> target = notice->GetTarget();
    if (!notice->Notice()) {
        Awareness->Forget(target, nullptr);
        return;
    }
    auto settings = std::make_shared<SensorSettings>();
    // Each restriction clears the opposite flag: kSecondaryOnly gives false and true, kTargetOnly
    // gives true and false, and any other kind sets both.
    settings->TargetCandidate = notice->Kind() != NoticeRequest::kSecondaryOnly;
    settings->SecondaryCandidate = notice->Kind() != NoticeRequest::kTargetOnly;
    Awareness->Notice(target, settings, false);
}

} // namespace skarvel

// Awareness carries the inject mark because nothing in this class sets it; it has to be filled in
// before the first Execute, which uses it directly.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<NoticeTargetHandler>("skarvel.NoticeTargetHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>()
        .Field("Awareness", &NoticeTargetHandler::Awareness, inject);
}
