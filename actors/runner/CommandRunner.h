#pragma once
// The actor's command interpreter: it splits command strings, finds each command's
// handler through its providers, has the handler make the request, and starts it at
// once (no channels) or queues it for the arbitration that runs once per physics step.
// Strings of several commands run as timed sequences.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/channels/ChannelSlot.h"
#include "actors/channels/CommandChannel.h"
#include "actors/commands/ICommandHandler.h"
#include "actors/commands/ICommandProvider.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/modules/ActorModule.h"
#include "actors/requests/Request.h"
#include "actors/runner/QueuedAction.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/HashSet.h"
#include "engine/routine/Routine.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class SequenceRequest;

class CommandRunner : public ActorModule {
public:
    /// Put in front of a command to raise its rank; an action's end command carries it.
    static constexpr std::string_view Prefix = "!";
    /// What separates the commands of a sequence.
    static constexpr char Separator = ' ';

    using SlotMap = engine::Dictionary<int32_t, std::shared_ptr<ChannelSlot>, ChannelComparer, ChannelComparer>;

    /// The actor event raised when a queued command starts.
    std::shared_ptr<EventChannel<CommandStartedArgs>> CommandStarted;
    /// Channel holders by single-bit channel value, made when a command first takes a channel.
    SlotMap Slots;
    /// Commands waiting for arbitration, in queue order.
    std::vector<QueuedAction> Pending;
    /// Scratch list of an arbitration pass.
    std::vector<QueuedAction> Work;

    /// Adds a provider when absent. An engine object is held weakly and skipped once destroyed;
    /// any other provider is kept alive by the runner.
    bool AddProvider(const std::shared_ptr<ICommandProvider>& provider);
    bool RemoveProvider(const std::shared_ptr<ICommandProvider>& provider);
    /// The first provider's answer for the text, in provider order, or null.
    std::shared_ptr<ICommandHandler> FindHandler(const std::string& text);

    /// Runs a command string: null when nothing could be made.
    std::shared_ptr<Request> Run(const std::string& text, const std::shared_ptr<Request>& parent,
                                 std::shared_ptr<IActorComponent> source, CommandArguments args);
    std::shared_ptr<Request> Run(const std::string& text, CommandArguments args) {
        return Run(text, nullptr, nullptr, std::move(args));
    }
    std::shared_ptr<Request> RunFrom(const std::string& text, std::shared_ptr<IActorComponent> source,
                                     CommandArguments args) {
        return Run(text, nullptr, std::move(source), std::move(args));
    }
    std::shared_ptr<Request> RunSub(const std::string& text, const std::shared_ptr<Request>& parent,
                                    CommandArguments args) {
        return Run(text, parent, nullptr, std::move(args));
    }
    /// A routine, not yet started, that runs the command and ends once it is done.
    engine::Routine CreateCommandRoutine(std::string text, CommandArguments args);

    /// Stops what the text's handler runs and queues; false with a warning when no provider knows it.
    bool Stop(const std::string& text);
    /// Releases the handler's channels and drops its queued requests; true when a channel was released.
    bool StopHandler(const std::shared_ptr<ICommandHandler>& handler);
    /// Interrupts every holder and fails every queued request.
    void StopAll();

    /// True when the channel has no slot or its slot is free.
    bool IsChannelFree(int32_t channel) const;
    /// The slot of a single-bit channel value, or null; an error for a value that is not one.
    std::shared_ptr<ChannelSlot> GetChannelSlot(int32_t channel);
    /// The existing slots, every channel value in ascending order, none included.
    std::vector<std::shared_ptr<ChannelSlot>> AllSlots();
    /// The existing slots of the channel values inside mask.
    std::vector<std::shared_ptr<ChannelSlot>> SlotsOf(int32_t mask);

    void OnCreated() override;
    void OnActorActivated(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

    /// One arbitration pass: ranks the queue, drops what cannot run, interrupts lower holders
    /// and starts the winners.
    void Arbitrate();
    /// Three times the priority, plus 2 when prefixed, else 1 when an action issued it.
    static int32_t GetScore(const QueuedAction& queued);
    bool CanTakeChannels(const std::shared_ptr<ICommandHandler>& handler, const std::shared_ptr<Request>& request);
    /// Interrupts every holder of the request's channels; true when all of them are free after that.
    bool InterruptHolders(const std::shared_ptr<Request>& request);
    /// Fails the queued request and takes it off the queue.
    void Dequeue(const QueuedAction& queued);
    /// Announces the start, gives the request its channels and executes it.
    void StartCommand(const std::shared_ptr<ICommandHandler>& handler, const std::shared_ptr<Request>& request);

private:
    // A provider and how it is held: engine objects weakly, plain providers owned.
    struct ProviderEntry {
        const ICommandProvider* key = nullptr;
        std::shared_ptr<ICommandProvider> owned;
        std::weak_ptr<ICommandProvider> object;
        const engine::Object* engineObject = nullptr;
    };
    struct ProviderKey {
        size_t operator()(const ProviderEntry& entry) const noexcept { return std::hash<const void*>{}(entry.key); }
        bool operator()(const ProviderEntry& a, const ProviderEntry& b) const noexcept { return a.key == b.key; }
    };

    std::shared_ptr<CommandRunner> Self();
    void StartArbitration();
    void SortWork(int32_t lo0, int32_t hi0);
    void RemovePending(const QueuedAction& queued);

    static engine::Routine ArbitrationRoutine(std::shared_ptr<CommandRunner> self);
    static engine::Routine SequenceRoutine(std::shared_ptr<CommandRunner> self, std::shared_ptr<SequenceRequest> sequence,
                                           std::vector<std::string> commands);
    static engine::Routine CommandRoutine(std::shared_ptr<CommandRunner> self, std::string text, CommandArguments args);

    engine::HashSet<ProviderEntry, ProviderKey, ProviderKey> providers_;
    // Ranks of the Work entries, computed once per pass and swapped with them.
    std::vector<int32_t> workScores_;
};

} // namespace skarvel
