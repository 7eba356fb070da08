#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "audio/groups/SoundGroup.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/voices/SoundVoice.h"
#include "audio/voices/VoicePool.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Object.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

// One play of a sound's settings on a target from a warm pool. The stop, the pool's
// filing of the voice and a frame now and then (so the audio thread keeps up) run
// outside the timing.
void BM_PlaySettingsOnAWarmPool(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject::Create(skarvel::AudioTexts::DefaultGroup)->AddComponent<skarvel::SoundGroup>();
    auto target = engine::GameObject::Create("Target");
    auto settings = std::make_shared<skarvel::SoundSettings>();
    for (int i = 0; i < 3; ++i) {
        auto entry = std::make_shared<skarvel::ClipEntry>();
        entry->Clip = engine::AudioClip::Create("clip", 4800, 1, 48000, false);
        settings->Clips.push_back(entry);
    }
    auto pool = skarvel::VoicePool::Instance();
    auto warm = skarvel::SoundDefinition::PlaySettings(target->transform(), settings);
    warm->Stop(true);
    runtime.Step(2);
    const size_t objectsBefore = engine::Object::FindObjectsOfType<engine::GameObject>().size();
    size_t allocations = 0;
    int64_t plays = 0;
    for (auto _ : state) {
        const size_t before = bench::allocations.load();
        auto voice = skarvel::SoundDefinition::PlaySettings(target->transform(), settings);
        allocations += bench::allocations.load() - before;
        state.PauseTiming();
        benchmark::DoNotOptimize(voice.Get());
        voice->Stop(true);
        pool->Update();
        if (++plays % 64 == 0) runtime.Step(1);
        state.ResumeTiming();
    }
    state.counters["allocs_per_play"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Pooled voices are filed inactive both before and after, so the two counts compare alike.
    state.counters["objects_created"] = static_cast<double>(
        engine::Object::FindObjectsOfType<engine::GameObject>().size() - objectsBefore);
}
BENCHMARK(BM_PlaySettingsOnAWarmPool)->Unit(benchmark::kMicrosecond);

} // namespace
