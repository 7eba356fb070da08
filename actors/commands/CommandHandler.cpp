/*
 * Carries a request from start to finish. Begin starts it and ties it to the source part's
 * Disabled event, Interrupt marks a running one and cancels it, and Cancel and Complete both lead
 * to End, with failure or success. The listeners are kept in tracked_ under their request, so that
 * End can detach the one Begin attached. Cancel and Complete ignore a request that is neither
 * running nor interrupted.
 */
#include "actors/commands/CommandHandler.h"

#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

#include <typeindex>

namespace skarvel {

CommandHandler::CommandHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : RequestType(&engine::TypeInfo::Of<Request>()), actor_(actor), part_(part) {
    if (!actor) throw engine::ArgumentNullError("actor");
}

std::shared_ptr<Request> CommandHandler::CreateRequest(const std::string& text,
                                                       const std::shared_ptr<IActorComponent>& source,
                                                       CommandArguments args) {
    // shared_from_this needs a handler already owned by a shared_ptr, as Make provides, so this
    // cannot be called from a constructor.
    return Request::Create(shared_from_this(), text, RequestType, part_, source, std::move(args));
}

bool CommandHandler::CanExecute(const std::shared_ptr<Request>&) { return true; }

void CommandHandler::Begin(const std::shared_ptr<Request>& request) {
    if (!request) throw engine::ArgumentNullError("request");
    request->Start();
    const engine::Ref<ActorPart> part = request->SourcePart();
    if (!part) return;
    // Held weakly, so the listener on the part does not keep the request alive.
    std::weak_ptr<Request> weak = request;
    auto listener = ActorRoot::OwnerEvent::Handler::FromLambda(
        weak_from_this(), [this, weak](const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
            if (auto running = weak.lock()) Cancel(running);
        });
    auto [entry, added] = tracked_.try_emplace(request, listener);
    // The same request was begun before: its old listener is replaced, so one disabling of the
    // part cancels it once and End removes the right one.
    if (!added) {
        part->Disabled.Remove(entry->second);
        entry->second = listener;
    }
    part->Disabled.Add(listener);
}

void CommandHandler::Interrupt(const std::shared_ptr<Request>& request) {
    if (request->State() != Request::Running) return;
    request->MarkInterrupted();
    Cancel(request);
}

void CommandHandler::Cancel(const std::shared_ptr<Request>& request) {
    const int32_t state = request->State();
    if (state == Request::Running || state == Request::Interrupted) End(request, false);
}

void CommandHandler::Complete(const std::shared_ptr<Request>& request) {
    const int32_t state = request->State();
    if (state == Request::Running || state == Request::Interrupted) End(request, true);
}

void CommandHandler::End(const std::shared_ptr<Request>& request, bool succeeded) {
    if (!request) throw engine::ArgumentNullError("request");
    request->Finish(succeeded);
    auto entry = tracked_.find(request);
    // A request without a source part has no entry. The search comes after Finish, so no iterator
    // is held while Finish runs.
    if (entry == tracked_.end()) return;
    if (const engine::Ref<ActorPart> part = request->SourcePart()) part->Disabled.Remove(entry->second);
    tracked_.erase(entry);
}

std::string CommandHandler::ToString() const {
    // typeid sees the dynamic type, so a subclass shows its own registered name, or the raw type
    // name when it is not registered.
    const engine::TypeInfo* type = engine::TypeInfo::Find(engine::Type(std::type_index(typeid(*this))));
    return "Command " + name_ + " (" + (type ? type->FullName() : std::string(typeid(*this).name())) + ")";
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::CommandHandler>("skarvel.CommandHandler")
        .Base<skarvel::ICommandHandler>();
}
