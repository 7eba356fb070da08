/*
 * Turns command text into requests and sees them through to their end. Run sends text of several
 * words to SequenceRoutine, which feeds each word back into Run; a single word goes through
 * FindHandler, CreateRequest and CanExecute, and is then executed or put into Pending. Pending is
 * the shared queue: ArbitrationRoutine calls Arbitrate on it after each physics step, while
 * StopHandler and StopAll take entries out. The routines own the runner through a shared pointer,
 * so it outlives their waits.
 */
#include "actors/runner/CommandRunner.h"

#include <algorithm>

#include "actors/components/ActorPart.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/requests/SequenceRequest.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"

namespace skarvel {
namespace {

using engine::Box;

// Whether the text holds two or more commands, counted without splitting it.
bool IsSequence(const std::string& text) {
    int32_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        // Only a step from a separator into other text counts, so doubled spaces add nothing: "a
        // b" reaches 2 at b.
        if (c == CommandRunner::Separator) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            if (++words > 1) return true;
        }
    }
    return false;
}

std::vector<std::string> SplitCommands(const std::string& text) {
    std::vector<std::string> commands;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further separator find gives npos, which min turns into the text size, so the
        // last part is cut like the others. "a  b" gives end 1 (pushes a), end 2 equal to start
        // (an empty part, skipped) and end 4 (pushes b).
        const size_t end = std::min(text.find(CommandRunner::Separator, start), text.size());
        if (end > start) commands.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return commands;
}

Box FixedStep() { return Box(CoroutineUtil::FixedUpdateWait()); }

} // namespace

// Outside the unnamed namespace: the frame of a member coroutine, which holds it, is not.
namespace detail {

// Marks a sequence failed when its routine ends before the last part is done: the
// source part stopped, or the routine was stopped with the actor. Callers waiting
// for the sequence then see it end instead of waiting for ever.
struct UnfinishedSequence {
    std::shared_ptr<SequenceRequest> sequence;
    ~UnfinishedSequence() {
        // A sequence that already reports itself stopped keeps its outcome; this destructor also
        // runs on the normal way out.
        if (!sequence->Stopped()) sequence->Abort();
    }
};

} // namespace detail

std::shared_ptr<CommandRunner> CommandRunner::Self() {
    return std::static_pointer_cast<CommandRunner>(shared_from_this());
}

bool CommandRunner::AddProvider(const std::shared_ptr<ICommandProvider>& provider) {
    if (!provider) return false;
    ProviderEntry entry;
    // Hash and equality look at the key alone, so this half-filled entry is enough to find a
    // duplicate.
    entry.key = provider.get();
    if (providers_.Contains(entry)) return false;
    // The actor and its parts own the runner: holding them strongly would keep them for ever.
    entry.engineObject = dynamic_cast<const engine::Object*>(provider.get());
    if (entry.engineObject) entry.object = provider;
    else entry.owned = provider;
    return providers_.Add(std::move(entry));
}

bool CommandRunner::RemoveProvider(const std::shared_ptr<ICommandProvider>& provider) {
    ProviderEntry entry;
    // The key is enough for the lookup. A null provider matches nothing, since AddProvider never
    // stores one.
    entry.key = provider.get();
    return providers_.Remove(entry);
}

std::shared_ptr<ICommandHandler> CommandRunner::FindHandler(const std::string& text) {
    for (const ProviderEntry& entry : providers_) {
        // An entry fills either owned or object, so an empty owned means a weakly held provider,
        // whose lock may give null.
        const std::shared_ptr<ICommandProvider> provider = entry.owned ? entry.owned : entry.object.lock();
        // A destroyed engine object can still be kept in memory by shared pointers, so a
        // successful lock is not enough. The lock is tested first because engineObject is a raw
        // pointer, valid only while the provider is held.
        if (!provider || (entry.engineObject && !entry.engineObject->IsAlive())) continue;
        if (auto handler = provider->FindHandler(text, Actor)) return handler;
    }
    return nullptr;
}

// Null means that nothing was started or queued. A request that is returned may still be waiting
// in Pending, and a sequence is returned whatever becomes of its parts.
std::shared_ptr<Request> CommandRunner::Run(const std::string& text, const std::shared_ptr<Request>& parent,
                                            std::shared_ptr<IActorComponent> source, CommandArguments args) {
    if (text.empty()) return nullptr;
    if (!Actor || !Actor->gameObject()->activeInHierarchy()) return nullptr;
    // Sub-commands of an action are sourced by it, the parts of a sequence by the sequence's source.
    if (parent) {
        // The parent's handler wins over the source argument, then the parent's source; the
        // argument stays only when the parent has neither. SequenceRoutine passes a null source
        // and relies on this.
        if (auto handler = parent->Handler()) source = std::move(handler);
        else if (auto parentSource = parent->Source()) source = std::move(parentSource);
    }

    std::shared_ptr<Request> result;
    if (IsSequence(text)) {
        auto sequence = std::make_shared<SequenceRequest>(std::move(args), source);
        Actor->StartCoroutine(SequenceRoutine(Self(), sequence, SplitCommands(text)));
        result = std::move(sequence);
    } else {
        // Providers see the command without its prefix: "!a" is looked up as "a", and only the
        // queue entry's flag remembers the mark.
        const bool prefixed = text.starts_with(Prefix);
        const std::string unprefixed = prefixed ? text.substr(Prefix.size()) : std::string();
        const std::string& command = prefixed ? unprefixed : text;
        auto handler = FindHandler(command);
        if (!handler) return nullptr;
        auto request = handler->CreateRequest(command, source, std::move(args));
        if (!request || !handler->CanExecute(request)) return nullptr;
        // A request without channels competes with nothing, so it skips the queue and runs inside
        // this call.
        if (request->Channels() != 0) {
            // Linked to its parent only when it starts.
            Pending.push_back(QueuedAction{std::move(handler), request, parent, prefixed});
            return request;
        }
        handler->Execute(request);
        result = std::move(request);
    }
    // A handler may complete its request within Execute, as LogMessageHandler does, so the child
    // linked here can already be done.
    if (parent) parent->AddChild(result);
    return result;
}

engine::Routine CommandRunner::CreateCommandRoutine(std::string text, CommandArguments args) {
    return CommandRoutine(Self(), std::move(text), std::move(args));
}

// Static and with parameters by value, because the coroutine frame must own what it uses after a
// wait; references to the caller's strings could dangle by then.
engine::Routine CommandRunner::CommandRoutine(std::shared_ptr<CommandRunner> self, std::string text,
                                              CommandArguments args) {
    const auto request = self->Run(text, nullptr, nullptr, std::move(args));
    if (!request) co_return;
    while (!request->IsDone()) co_yield FixedStep();
}

engine::Routine CommandRunner::SequenceRoutine(std::shared_ptr<CommandRunner> self,
                                               std::shared_ptr<SequenceRequest> sequence,
                                               std::vector<std::string> commands) {
    // Declared before the first wait, so that destroying the suspended frame at any later point
    // also runs its destructor.
    const detail::UnfinishedSequence guard{sequence};
    for (const std::string& command : commands) {
        // Passing the sequence as parent gives the part its source. A part that yields no request
        // is skipped without a wait, and the next one runs.
        const auto part = self->Run(command, sequence, nullptr, sequence->Args());
        sequence->SetCurrent(part);
        if (part)
            while (!part->IsDone()) co_yield FixedStep();
        // The sequence's own state is tested, not the part's: a failed part ends the run only if
        // it made the sequence fail too.
        if (sequence->State() == Request::Failed) co_return;
        if (const engine::Ref<ActorPart> sourcePart = sequence->SourcePart(); sourcePart && !sourcePart->IsStarted()) co_return;
    }
    // Reached only when the loop has gone through every part; the early returns leave the ending
    // to the guard.
    sequence->Stop();
}

bool CommandRunner::Stop(const std::string& text) {
    if (text.empty()) return false;
    const auto handler = FindHandler(text);
    if (!handler) {
        LOG_WARN(Box(shared_from_this()), "The actor {0} knows no command {1} to stop.",
                 Actor ? Actor->name() : std::string("(none)"), text);
        return false;
    }
    // False from here, unlike above, means a known handler that held no channel; its queued
    // requests are dropped all the same.
    return StopHandler(handler);
}

bool CommandRunner::StopHandler(const std::shared_ptr<ICommandHandler>& stopped) {
    // Held here: the caller's handle may live in the queue entries dropped below.
    const std::shared_ptr<ICommandHandler> handler = stopped;
    bool released = false;
    // The |= does not short-circuit, so every slot is asked even after one has released; a handler
    // may hold several channels.
    for (const auto& slot : Slots.Values()) released |= slot->Release(handler);
    // Dequeue takes entries out of Pending, which would invalidate a loop running over it
    // directly, so the loop uses a copy.
    const std::vector<QueuedAction> queued = Pending;
    for (const QueuedAction& entry : queued)
        if (entry.action == handler) Dequeue(entry);
    return released;
}

void CommandRunner::StopAll() {
    for (const auto& slot : Slots.Values()) slot->TryInterrupt();
    // Taken off first: a command queued by a finish handler waits for the next pass.
    const std::vector<QueuedAction> queued = std::move(Pending);
    // Clearing has to come before the loop; after it, this would wipe out the commands that finish
    // handlers had just queued.
    Pending.clear();
    for (const QueuedAction& entry : queued) entry.request->Finish(false);
}

bool CommandRunner::IsChannelFree(int32_t channel) const {
    std::shared_ptr<ChannelSlot> slot;
    return !Slots.TryGetValue(channel, slot) || slot->IsFree();
}

std::shared_ptr<ChannelSlot> CommandRunner::GetChannelSlot(int32_t channel) {
    // A combined value is refused: 4 passes, 6 (4 + 2) does not. AllSlots also asks for channel 0,
    // so this test has to let 0 through.
    if (!engine::Mathf::IsPowerOfTwo(channel)) {
        LOG_ERROR(Box(shared_from_this()), "The channel value {0} is not a single channel.", channel);
        return nullptr;
    }
    std::shared_ptr<ChannelSlot> slot;
    Slots.TryGetValue(channel, slot);
    return slot;
}

std::vector<std::shared_ptr<ChannelSlot>> CommandRunner::AllSlots() {
    std::vector<std::shared_ptr<ChannelSlot>> slots;
    if (auto none = GetChannelSlot(0)) slots.push_back(std::move(none));
    for (const int32_t channel : kCommandChannels)
        if (auto slot = GetChannelSlot(channel)) slots.push_back(std::move(slot));
    return slots;
}

std::vector<std::shared_ptr<ChannelSlot>> CommandRunner::SlotsOf(int32_t mask) {
    std::vector<std::shared_ptr<ChannelSlot>> slots;
    // A channel is taken when its bit is set in the mask: mask 5 covers channels 1 and 4 but not
    // 2.
    for (const int32_t channel : kCommandChannels)
        if ((channel & mask) == channel)
            if (auto slot = GetChannelSlot(channel)) slots.push_back(std::move(slot));
    return slots;
}

void CommandRunner::OnCreated() {
    ActorModule::OnCreated();
    CommandStarted = Events->GetEvent<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted));
    StartArbitration();
    // Bound through a weak pointer, so the actor's event does not keep the runner alive.
    Actor->Activated.Add(ActorRoot::OwnerEvent::Handler::Bind<&CommandRunner::OnActorActivated>(
        std::weak_ptr<CommandRunner>(Self())));
}

void CommandRunner::OnActorActivated(const Box&, const std::shared_ptr<engine::EventArgs>&) { StartArbitration(); }

// An actor made while inactive gets its routine from its first activation.
void CommandRunner::StartArbitration() {
    // ArbitrationRoutine ends once it finds the actor inactive or disabled, which is why each
    // activation has to start one again.
    if (Actor && Actor->isActiveAndEnabled()) Actor->StartCoroutine(ArbitrationRoutine(Self()));
}

engine::Routine CommandRunner::ArbitrationRoutine(std::shared_ptr<CommandRunner> self) {
    while (self->Actor && self->Actor->isActiveAndEnabled()) {
        // The wait comes first, so commands queued until the next physics step are ranked together
        // in one pass.
        co_yield FixedStep();
        self->Arbitrate();
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::CommandRunner;
    engine::Registration::Class<CommandRunner>("skarvel.CommandRunner")
        .Base<skarvel::ActorModule>()
        .Method("StopAll", &CommandRunner::StopAll)
        .Constructor<>();
}
