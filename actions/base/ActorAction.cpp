/*
 * Runs the life cycle of a command action and its requests. Activate enters the action with its
 * part or actor, CreateRequest makes a request that names this action as handler, and Begin starts
 * that request. Complete, Cancel and Interrupt all lead to the virtual End, which finishes the
 * request, so a subclass puts its clean-up there. Which ending applies depends on the request's
 * state, so an ending that comes in another state changes nothing.
 */
#include "actions/base/ActorAction.h"

#include <algorithm>

#include "actors/commands/CommandWord.h"
#include "actors/components/ActorPart.h"
#include "actors/root/ActorRoot.h"
#include "actors/runner/CommandRunner.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

using engine::Ref;

// Plain requests are the default; a subclass that needs its own kind replaces RequestType in its
// constructor.
ActorAction::ActorAction() : RequestType(&engine::TypeInfo::Of<Request>()) {}

std::string ActorAction::GetCommandWord(const std::string& text) { return CommandWordOf(text); }

std::optional<std::string> ActorAction::GetCommandArgument(const std::string& text) {
    // Only the first colon splits: "slot:two:x" gives "two:x". "slot:" gives an empty argument,
    // which callers can tell from the missing argument of "slot".
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    return text.substr(colon + 1);
}

int32_t ActorAction::Channels() const {
    // The bits are ORed, so a channel listed twice counts once: 1, 4 and 4 give 5. The result is
    // stored because ChannelMask only reads it, and shows 0 until this has run with a filled list.
    if (!ChannelList.empty()) {
        channelMask_ = 0;
        for (const int32_t channel : ChannelList) channelMask_ |= channel;
    }
    return channelMask_;
}

std::shared_ptr<ICommandHandler> ActorAction::Handle() {
    // The pointer shares ownership with the action but points at its ICommandHandler base. Handles
    // made at different times hold the same address and so compare equal, although each call
    // builds a new one.
    return std::shared_ptr<ICommandHandler>(Ref<ActorAction>(this).Lock(), static_cast<ICommandHandler*>(this));
}

std::shared_ptr<Request> ActorAction::CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                                    CommandArguments args) {
    return Request::Create(Handle(), text, RequestType, Part(), source, std::move(args));
}

bool ActorAction::CanExecute(const std::shared_ptr<Request>&) { return true; }

void ActorAction::Begin(const std::shared_ptr<Request>& request) {
    if (!request) throw engine::ArgumentNullError("request");
    // Started before the start command, so that the sub-command gets a parent which is already
    // under way.
    request->Start();
    if (!StartCommand.empty()) RunSubCommand(StartCommand, request, request->Args());
}

void ActorAction::Interrupt(const std::shared_ptr<Request>& request) {
    // Marking comes before Cancel so that an End override can still see the interruption. Cancel
    // accepts the interrupted state for this reason; without that the request would never be
    // finished here.
    if (request->State() != Request::Running) return;
    request->MarkInterrupted();
    Cancel(request);
}

void ActorAction::Cancel(const std::shared_ptr<Request>& request) {
    const int32_t state = request->State();
    if (state == Request::Running || state == Request::Interrupted) End(request, false);
}

std::shared_ptr<Request> ActorAction::Complete(const std::shared_ptr<Request>& request) {
    const int32_t state = request->State();
    if (state != Request::Running && state != Request::Interrupted) return nullptr;
    // The action's own clean-up in End is over before the end command starts. That command
    // receives ResultArgs if the action has set them, and otherwise the arguments the request
    // began with.
    End(request, true);
    if (EndCommand.empty()) return nullptr;
    // The prefix ranks the end command above the commands of its peers; the runner strips it.
    return RunSubCommand(std::string(CommandRunner::Prefix) + EndCommand, request,
                         request->ResultArgs ? request->ResultArgs : request->Args());
}

void ActorAction::End(const std::shared_ptr<Request>& request, bool succeeded) { request->Finish(succeeded); }

std::shared_ptr<Request> ActorAction::RunSubCommand(const std::string& text, const std::shared_ptr<Request>& parent,
                                                    CommandArguments args) {
    const Ref<ActorRoot> actor = Actor();
    // Begin and Complete come here only with a command text that is not empty, so an action
    // without such texts can run its requests without an actor.
    if (!actor) throw engine::InvalidOperationError(ToString() + " has no actor to run " + text + ".");
    return actor->RunSubCommand(text, parent, std::move(args));
}

void ActorAction::Activate() {
    ActorComponent::Activate();
    // At most one of the two flags is set, and a second activation does not register again. The
    // part is preferred; the actor is used when there is no part or the part is inactive. If
    // neither is active both flags stay false, and a later call tries again.
    if (registeredWithActor_ || registeredWithPart_) return;
    if (const Ref<ActorPart> part = Part(); part && part->isActiveAndEnabled()) {
        registeredWithPart_ = true;
        part->AddAction(Handle());
    } else if (const Ref<ActorRoot> actor = Actor(); actor && actor->isActiveAndEnabled()) {
        registeredWithActor_ = true;
        actor->AddAction(Handle());
    }
}

void ActorAction::Deactivate() {
    ActorComponent::Deactivate();
    // The recorded flag decides, not what is active now, so the action leaves the table it
    // entered. The flag is cleared even when the part or actor is gone, which lets the next
    // Activate register afresh.
    if (registeredWithPart_) {
        registeredWithPart_ = false;
        if (const Ref<ActorPart> part = Part()) part->RemoveAction(Handle());
    } else if (registeredWithActor_) {
        registeredWithActor_ = false;
        if (const Ref<ActorRoot> actor = Actor()) actor->RemoveAction(Handle());
    }
}

void ActorAction::OnDisable() {
    ActorComponent::OnDisable();
    StopActionRoutines();
}

std::shared_ptr<engine::Coroutine> ActorAction::StartActionRoutine(engine::Routine routine) {
    // Finished routines are dropped at each start, which keeps the list from growing over the
    // action's lifetime.
    std::erase_if(routines_, [](const std::shared_ptr<engine::Coroutine>& done) { return !done->IsRunning(); });
    auto started = StartCoroutine(std::move(routine));
    // A routine that ended in its first step needs no stopping.
    if (started && started->IsRunning()) routines_.push_back(started);
    return started;
}

void ActorAction::StopActionRoutines() {
    // Taken out first: a stopped routine's clean-up may start another.
    auto running = std::move(routines_);
    routines_.clear();
    for (const auto& routine : running)
        if (routine->IsRunning()) StopCoroutine(routine);
}

std::string ActorAction::ToString() const {
    const Ref<ActorRoot> actor = Actor();
    return engine::Type(typeid(*this)).Name() + " " + name_ + " of " +
           (actor ? actor->gameObject()->name() : std::string("no actor"));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorAction;
    engine::Registration::Class<ActorAction>("skarvel.ActorAction")
        .Base<skarvel::ActorComponent>()
        .Base<skarvel::ICommandHandler>()
        .StoredProperty("Name", &ActorAction::Name, &ActorAction::set_Name)
        .Field("ChannelList", &ActorAction::ChannelList)
        .Property("ChannelMask", &ActorAction::ChannelMask)
        .StoredProperty("Priority", &ActorAction::Priority, &ActorAction::set_Priority)
        .Field("SoundName", &ActorAction::SoundName)
        .Field("StartCommand", &ActorAction::StartCommand)
        .Field("EndCommand", &ActorAction::EndCommand)
        .Property("RegisteredWithActor", &ActorAction::RegisteredWithActor)
        .Property("RegisteredWithPart", &ActorAction::RegisteredWithPart);
}
