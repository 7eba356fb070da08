/*
 * Creates command requests and carries them through their states, telling watchers when they start
 * and finish. Create builds the object, if need be through reflection, and copies the handler's
 * priority and channels into it. Start then sets the running state and raises Started, and Finish
 * sets the outcome and raises Finished. Between the two, a request whose handler has no channels
 * listens for its source part being disabled and asks the handler to interrupt it.
 */
#include "actors/requests/Request.h"

#include <algorithm>
#include <span>

#include "actors/commands/ICommandHandler.h"
#include "actors/components/ActorPart.h"
#include "core/log/Log.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {
namespace {

using engine::Box;
using engine::TypeInfo;

// The made object as a request, or null when it is none.
std::shared_ptr<Request> AsRequest(const Box& made) {
    const TypeInfo& base = TypeInfo::Of<Request>();
    const TypeInfo* type = TypeInfo::OfInstance(made);
    if (!type || !type->IsAssignableTo(base)) return nullptr;
    std::shared_ptr<void> instance = type->InstancePointer(made, false);
    // The result shares ownership with the boxed instance but points at its Request base, which
    // may lie at another address than the object's start; hence the Upcast instead of a plain
    // cast.
    return std::shared_ptr<Request>(instance, static_cast<Request*>(type->Upcast(instance.get(), base)));
}

// The kind built from the arguments, else from nothing; null after a warning when neither works.
std::shared_ptr<Request> Construct(const TypeInfo& kind, const CommandArguments& args, const ICommandHandler& handler) {
    std::string firstFailure;
    try {
        // Absent arguments are treated as an empty list.
        const std::span<const Box> given = args ? std::span<const Box>(*args) : std::span<const Box>();
        if (auto made = AsRequest(kind.CreateWithArguments(given))) return made;
        firstFailure = "The object made is no request.";
    } catch (const std::exception& error) {
        firstFailure = error.what();
    } catch (...) {
        firstFailure = "The constructor failed.";
    }
    // A kind without a constructor for these arguments can still be made empty; Create stores the
    // arguments in the request either way.
    try {
        if (auto made = AsRequest(kind.Create())) return made;
    } catch (...) {
        // Only the first failure is reported.
    }
    const engine::Ref<ActorRoot> actor = handler.Actor();
    LOG_WARN(engine::Type::Of<Request>(), "The command {0} of actor {1} could not make a request of kind {2}: {3}",
             handler.Name(), actor ? actor->name() : std::string("(none)"), kind.FullName(), firstFailure);
    return nullptr;
}

// The sender and arguments are made only when someone listens: most requests have no watcher.
template <class Event, class MakeArgs>
void RaiseOnce(Event& event, Request& sender, MakeArgs makeArgs) {
    if (event.IsEmpty()) return;
    // Taken out before the call, so a handler that subscribes again hears the next raise.
    const auto handlers = event.GetInvocationList();
    event.Clear();
    // This needs the request to be owned by a shared_ptr, as those from Create are.
    const Box box(sender.shared_from_this());
    const auto args = makeArgs();
    for (const auto& handler : handlers)
        handler.TryInvoke(box, args);
}

} // namespace

std::shared_ptr<Request> Request::Create(const std::shared_ptr<ICommandHandler>& handler, const std::string& text,
                                         const engine::TypeInfo* kind, const engine::Ref<ActorPart>& ownerPart,
                                         const std::shared_ptr<IActorComponent>& source, CommandArguments args) {
    if (!handler) throw engine::ArgumentNullError("handler");
    // Every constructor of the base kind leaves the defaults, so it needs no constructor search.
    const bool plain = !kind || kind == &engine::TypeInfo::Of<Request>();
    // The arguments are only read here; they are moved into the request further down, so the two
    // steps must keep this order.
    std::shared_ptr<Request> request = plain ? std::make_shared<Request>() : Construct(*kind, args, *handler);
    if (!request) return nullptr;
    request->handler_ = handler;
    request->text_ = text;
    // Copied once, so later changes to the handler's priority or channels do not reach this
    // request.
    request->priority_ = handler->Priority();
    request->channels_ = handler->Channels();
    request->args_ = std::move(args);
    request->source_ = source;
    // An explicit owner part wins over the part of the source component.
    if (ownerPart) {
        request->sourcePart_ = ownerPart;
    } else if (source) {
        if (engine::Ref<ActorPart> part = source->Part()) request->sourcePart_ = part;
    }
    return request;
}

void Request::AddChild(const std::shared_ptr<Request>& child) {
    // Interrupted children stay in the list, since IsDone is true only for Succeeded and Failed.
    std::erase_if(children_, [](const std::shared_ptr<Request>& done) { return done->IsDone(); });
    children_.push_back(child);
}

// The handler is held weakly and may be gone; a state change then throws instead of going on
// without it.
std::shared_ptr<ICommandHandler> Request::RequireHandler() const {
    auto handler = handler_.lock();
    if (!handler) throw engine::InvalidOperationError("The request " + text_ + " has no handler.");
    return handler;
}

bool Request::ListensToPart(const ICommandHandler& handler) const {
    return sourcePart_ && handler.Channels() == 0;
}

void Request::Start() {
    // The state changes before the event, so watchers of Started already see the request running.
    set_State(Running);
    if (ListensToPart(*RequireHandler()))
        sourcePart_->Disabled.Add(ActorRoot::OwnerEvent::Handler::Bind<&Request::OnSourcePartDisabled>(this));
    RaiseOnce(Started, *this, [] { return std::shared_ptr<engine::EventArgs>(); });
}

// Only marks the state. IsDone stays false and Finished is not raised until Finish is called.
void Request::MarkInterrupted() { set_State(Interrupted); }

void Request::Finish(bool succeeded) {
    set_State(succeeded ? Succeeded : Failed);
    // Undoes the subscription made in Start; the same method and object must be bound for the two
    // to match. If the part no longer exists, there is nothing to remove.
    if (ListensToPart(*RequireHandler()))
        sourcePart_->Disabled.Remove(ActorRoot::OwnerEvent::Handler::Bind<&Request::OnSourcePartDisabled>(this));
    RaiseOnce(Finished, *this, [succeeded] { return std::make_shared<RequestFinishedArgs>(succeeded); });
}

void Request::OnSourcePartDisabled(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    // The request does not change its own state here but leaves that to its handler.
    RequireHandler()->Interrupt(shared_from_this());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Interface<IRequestControl>("skarvel.IRequestControl");
    engine::Registration::Class<Request>("skarvel.Request")
        .Base<IRequestControl>()
        .Constructor<>()
        .Constructor<engine::Box>();
    engine::Registration::Class<RequestFinishedArgs>("skarvel.RequestFinishedArgs")
        .Base<engine::EventArgs>()
        .Field("Succeeded", &RequestFinishedArgs::Succeeded)
        .Constructor<>()
        .Constructor<bool>();
}
