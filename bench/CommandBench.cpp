#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "actors/channels/CommandChannel.h"
#include "actors/commands/CommandHandler.h"
#include "actors/root/ActorRoot.h"
#include "actors/runner/CommandRunner.h"
#include "actions/base/ActorAction.h"
#include "engine/reflection/Registration.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

using skarvel::CommandHandler;
using skarvel::Request;

void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// A handler that starts and completes its request inside Execute, as a quick action does.
class QuickHandler : public CommandHandler {
public:
    QuickHandler(const engine::Ref<skarvel::ActorRoot>& actor, std::string word, int32_t channels, int32_t priority)
        : CommandHandler(actor, {}) {
        set_Name(std::move(word));
        set_Channels(channels);
        set_Priority(priority);
    }
    bool Completes = true;
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        if (Completes) Complete(request);
    }
};

engine::Ref<skarvel::ActorRoot> MakeActor() {
    return engine::GameObject::Create("actor")->AddComponent<skarvel::ActorRoot>();
}

// A channel-less command through the actor to its completion: found, made, executed, completed.
void BM_RunChannelLessCommand(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = MakeActor();
    actor->AddAction(CommandHandler::Make<QuickHandler>(actor, "tap", 0, 0));
    const std::string text = "tap";
    benchmark::DoNotOptimize(actor->RunCommand(text));
    const size_t before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(actor->RunCommand(text));
    CountAllocations(state, before);
}
BENCHMARK(BM_RunChannelLessCommand);

// An action that completes inside Execute, as a quick action does.
class QuickAction : public skarvel::ActorAction {
public:
    QuickAction() { set_Name("tap"); }
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        Complete(request);
    }
};

// The same through an action registered with the actor: the path a game's command takes.
void BM_RunChannelLessActionCommand(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = MakeActor();
    auto holder = engine::GameObject::Create("tap");
    holder->transform()->SetParent(actor->transform());
    holder->AddComponent<QuickAction>();
    // The actor sets its components up in a physics step.
    runtime.StepSeconds(0.1);
    const std::string text = "tap";
    const auto first = actor->RunCommand(text);
    if (!first || !first->IsDone()) {
        state.SkipWithError(first ? ("the command ended in state " + std::to_string(first->State())).c_str() : "no action took the command");
        return;
    }
    const size_t before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(actor->RunCommand(text));
    CountAllocations(state, before);
}
BENCHMARK(BM_RunChannelLessActionCommand);

// An arbitration pass over an empty queue.
void BM_ArbitrateEmptyQueue(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = MakeActor();
    skarvel::CommandRunner* runner = actor->Runner.get();
    const size_t before = bench::allocations.load();
    for (auto _ : state) runner->Arbitrate();
    CountAllocations(state, before);
}
BENCHMARK(BM_ArbitrateEmptyQueue);

// One pass over ten queued commands on three channels: three start, seven are dropped. Only the
// pass is timed; between passes the winners complete so every pass starts from free channels.
void BM_ArbitrateTenQueuedOnThreeChannels(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = MakeActor();
    skarvel::CommandRunner& runner = *actor->Runner;
    constexpr int32_t channels[] = {static_cast<int32_t>(skarvel::CommandChannel::Locomotion),
                                    static_cast<int32_t>(skarvel::CommandChannel::Facing),
                                    static_cast<int32_t>(skarvel::CommandChannel::Body)};
    std::vector<std::shared_ptr<QuickHandler>> handlers;
    std::vector<skarvel::QueuedAction> queue;
    for (int i = 0; i < 10; ++i) {
        auto handler = CommandHandler::Make<QuickHandler>(actor, "c" + std::to_string(i), channels[i % 3], i % 4);
        handler->Completes = false;
        auto request = handler->CreateRequest(handler->Name(), nullptr, std::nullopt);
        queue.push_back({handler, request, nullptr, i == 7});
        handlers.push_back(std::move(handler));
    }
    runner.Pending.reserve(32);
    runner.Work.reserve(32);
    auto pass = [&] {
        for (const auto& queued : queue) runner.Pending.push_back(queued);
        const auto start = std::chrono::steady_clock::now();
        runner.Arbitrate();
        const auto end = std::chrono::steady_clock::now();
        for (const auto& slot : runner.AllSlots())
            if (const auto request = slot->Request()) std::static_pointer_cast<CommandHandler>(slot->Handler())->Complete(request);
        return std::chrono::duration<double>(end - start).count();
    };
    pass();
    int64_t started = 0;
    const size_t before = bench::allocations.load();
    for (auto _ : state) {
        state.SetIterationTime(pass());
        started += 3;
    }
    CountAllocations(state, before);
    benchmark::DoNotOptimize(started);
}
BENCHMARK(BM_ArbitrateTenQueuedOnThreeChannels)->UseManualTime();

} // namespace

ENGINE_REGISTRATION {
    engine::Registration::Class<QuickAction>("bench.QuickAction").Base<skarvel::ActorAction>();
}
