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

// One play of a named sound's settings on a target, its immediate stop and the pool's
// filing of the voice: the whole round trip of a one-shot on a warm pool.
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
    const size_t before = bench::allocations.load();
    for (auto _ : state) {
        auto voice = skarvel::SoundDefinition::PlaySettings(target->transform(), settings);
        benchmark::DoNotOptimize(voice.Get());
        voice->Stop(true);
        pool->Update();
    }
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    // Pooled voices are filed inactive both before and after, so the two counts compare alike.
    state.counters["objects_created"] = static_cast<double>(
        engine::Object::FindObjectsOfType<engine::GameObject>().size() - objectsBefore);
}
BENCHMARK(BM_PlaySettingsOnAWarmPool)->Unit(benchmark::kMicrosecond);

} // namespace
