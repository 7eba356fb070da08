// The sample streamer's audio-thread callback moving one 1,024-frame stereo block out of
// its ring (budget: no allocation, no lock). The ring is topped up outside the timing.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "audio/streaming/ClipSampleStreamer.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

void BM_SampleStreamerCallback(benchmark::State& state) {
    engine::Runtime runtime;
    auto streamer = engine::GameObject::Create("Streamer")->AddComponent<skarvel::ClipSampleStreamer>();
    streamer->ClipA = engine::AudioClip::Create("a", 48000, 2, 48000, false);
    streamer->ClipB = engine::AudioClip::Create("b", 24000, 2, 48000, false);
    runtime.Step(1);
    std::vector<float> block(2048);
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = bench::allocations.load();
        streamer->OnAudioFilterRead(block, 2);
        allocations += bench::allocations.load() - before;
        benchmark::DoNotOptimize(block.data());
        state.PauseTiming();
        runtime.Step(1);
        state.ResumeTiming();
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["underruns"] = static_cast<double>(streamer->PendingUnderruns());
}
BENCHMARK(BM_SampleStreamerCallback)->Unit(benchmark::kMicrosecond);

} // namespace
