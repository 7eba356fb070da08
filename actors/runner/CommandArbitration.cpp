// The once-per-step arbitration of the runner's queue: rank, drop, interrupt, start.

#include <typeindex>

#include "actors/root/ActorRoot.h"
#include "actors/runner/CommandRunner.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/TypeInfo.h"
#include "framework/events/GameEvents.h"

namespace skarvel {
namespace {

using engine::Box;
using engine::TypeInfo;

// The action base sits in a folder above this one, so it is found by its registered name.
constexpr const char* kActionTypeName = "skarvel.ActorAction";

// A separate flag lets a failed search be remembered too: type stays null, yet the registry is not
// searched again until a reset.
struct ActionTypeCache {
    bool looked = false;
    const TypeInfo* type = nullptr;
};

ActionTypeCache& Cache() {
    static ActionTypeCache cache;
    return cache;
}

[[maybe_unused]] const bool actionTypeReset = engine::StaticState::Register(
    "CommandRunner.ActionType", [] { Cache() = {}; }, [] { return !Cache().looked; });

const TypeInfo* ActionType() {
    ActionTypeCache& cache = Cache();
    if (!cache.looked) {
        cache.type = TypeInfo::Find(kActionTypeName);
        cache.looked = true;
    }
    return cache.type;
}

// A command an action issued wins ties against player input and scripts.
bool IssuedByAction(const Request& request) {
    const auto source = request.Source();
    const TypeInfo* action = source ? ActionType() : nullptr;
    if (!action) return false;
    // Uses the run-time type of the source, so classes derived from the action base count as well.
    // A source type without reflection data counts as no action.
    const TypeInfo* type = TypeInfo::Find(engine::Type(std::type_index(typeid(*source))));
    return type && type->IsAssignableTo(*action);
}

// Orders from high to low: comparing 5 with 3 gives -1, which puts 5 first.
int32_t CompareScores(int32_t a, int32_t b) { return b < a ? -1 : (b > a ? 1 : 0); }

} // namespace

int32_t CommandRunner::GetScore(const QueuedAction& queued) {
    // Three steps per priority level leave room for a bonus of 0 to 2, so a bonus only settles
    // ties: priority 1 with bonus 2 scores 5, priority 2 without one scores 6.
    const int32_t bonus = queued.prefixed ? 2 : (IssuedByAction(*queued.request) ? 1 : 0);
    return queued.request->Priority() * 3 + bonus;
}

// The quicksort decides ties (equal ranks come out in reverse queue order), so it is kept as it
// is rather than a library sort; ranks are computed once per pass.
void CommandRunner::SortWork(int32_t lo0, int32_t hi0) {
    if (lo0 >= hi0) return;
    int32_t lo = lo0;
    int32_t hi = hi0;
    // The pivot's score is copied, since the swaps below can move its entry. Both scans stop at
    // equal scores and swap them: equal A, B, C come out as C, B, A, while four come out as C, D,
    // A, B because each half is sorted again.
    const int32_t pivot = workScores_[static_cast<size_t>(lo0 + (hi0 - lo0) / 2)];
    for (;;) {
        while (lo < hi0 && CompareScores(workScores_[static_cast<size_t>(lo)], pivot) < 0) ++lo;
        while (hi > lo0 && CompareScores(pivot, workScores_[static_cast<size_t>(hi)]) < 0) --hi;
        if (lo > hi) break;
        std::swap(Work[static_cast<size_t>(lo)], Work[static_cast<size_t>(hi)]);
        // Scores must move with their entries, as both lists are read by the same index.
        std::swap(workScores_[static_cast<size_t>(lo)], workScores_[static_cast<size_t>(hi)]);
        ++lo;
        --hi;
    }
    if (lo0 < hi) SortWork(lo0, hi);
    if (lo < hi0) SortWork(lo, hi0);
}

void CommandRunner::Arbitrate() {
    if (Pending.empty()) return;
    // Works on a copy, because dropping and starting commands changes Pending. A command queued
    // during the pass waits for the next one.
    Work.assign(Pending.begin(), Pending.end());
    workScores_.clear();
    for (const QueuedAction& queued : Work) workScores_.push_back(GetScore(queued));
    SortWork(0, static_cast<int32_t>(Work.size()) - 1);

    // Channel bits started in this pass. After a command with mask 3 starts, one with mask 2 gives
    // 2 & 3 = 2 and is dropped. A command left waiting adds nothing here.
    int32_t taken = 0;
    for (size_t i = 0; i < Work.size(); ++i) {
        const QueuedAction& entry = Work[i];
        const auto& handler = entry.action;
        const auto& request = entry.request;
        if ((request->Channels() & taken) > 0 || !handler->CanExecute(request) || !CanTakeChannels(handler, request)) {
            Dequeue(entry);
        } else if (InterruptHolders(request)) {
            // Leaves the queue before it starts, so code run by the start does not find it still
            // pending.
            RemovePending(entry);
            StartCommand(handler, request);
            taken |= request->Channels();
            if (entry.parent) entry.parent->AddChild(request);
        }
        // Otherwise a holder is still winding down: the command waits for a later pass.
    }
    // Releases the handlers and requests held by the copy but keeps the storage for the next pass.
    Work.clear();
}

// Asks each wanted channel without interrupting its holder; one refusal refuses the command. A
// channel without a slot counts as free.
bool CommandRunner::CanTakeChannels(const std::shared_ptr<ICommandHandler>& handler,
                                    const std::shared_ptr<Request>& request) {
    const int32_t mask = request->Channels();
    for (const int32_t channel : kCommandChannels) {
        std::shared_ptr<ChannelSlot> slot;
        if ((mask & channel) && Slots.TryGetValue(channel, slot) && !slot->CanTake(handler, request)) return false;
    }
    return true;
}

bool CommandRunner::InterruptHolders(const std::shared_ptr<Request>& request) {
    const int32_t mask = request->Channels();
    bool allFree = true;
    for (const int32_t channel : kCommandChannels) {
        std::shared_ptr<ChannelSlot> slot;
        // The &= does not short-circuit, so every holder is asked to stop in the same pass even
        // after one was not ready.
        if ((mask & channel) && Slots.TryGetValue(channel, slot)) allFree &= slot->TryInterrupt();
    }
    return allFree;
}

void CommandRunner::Dequeue(const QueuedAction& queued) {
    // Held here: the entry may be the queue's own and leave it below.
    const QueuedAction entry = queued;
    // Finished while still queued. The removal then searches by value, so it holds up if finishing
    // changed the queue.
    entry.request->Finish(false);
    RemovePending(entry);
}

void CommandRunner::RemovePending(const QueuedAction& queued) {
    const auto found = std::find(Pending.begin(), Pending.end(), queued);
    // A missing entry is no error, as it may have been removed already.
    if (found != Pending.end()) Pending.erase(found);
}

void CommandRunner::StartCommand(const std::shared_ptr<ICommandHandler>& handler,
                                 const std::shared_ptr<Request>& request) {
    const auto args = std::make_shared<CommandStartedArgs>(handler, request);
    // Both announcements go out before the slots are taken, so listeners still see the former
    // holders.
    if (CommandStarted) CommandStarted->Invoke(Box(shared_from_this()), args);
    GameEvents::Bus().Publish(GameEvents::kCommandStarted, Box(Actor), args);
    const int32_t mask = request->Channels();
    for (const int32_t channel : kCommandChannels) {
        if (!(mask & channel)) continue;
        std::shared_ptr<ChannelSlot> slot;
        if (!Slots.TryGetValue(channel, slot)) {
            slot = std::make_shared<ChannelSlot>();
            Slots.Add(channel, slot);
        }
        slot->Take(handler, request);
    }
    // Runs last, so the handler finds its channels already held.
    handler->Execute(request);
}

} // namespace skarvel
