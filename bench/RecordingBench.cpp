// The gameplay recording's hot paths: the WAV capture's audio-thread callback (budget:
// no allocation, no lock), its Drain of one 1,024-frame stereo block into the file
// (budget: 20 us), and RecordFrame with 64 playing voices of which half move (budget:
// 50 us, no allocation beyond the frame's records).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "AllocationCounter.h"
#include "audio/groups/SoundGroup.h"
#include "audio/recording/GameplayRecorder.h"
#include "audio/recording/WavCaptureRecorder.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/sounds/SoundSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

// The process id keeps benchmark processes running side by side from writing to the same file;
// within one process the name suffix must differ.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("skarvel_bench_") + std::to_string(::getpid()) + name))
        .string();
}

// A looping sound of a one-second tone.
std::shared_ptr<skarvel::SoundSettings> LoopSettings() {
    auto entry = std::make_shared<skarvel::ClipEntry>();
    entry->Clip = engine::AudioClip::Create("Tone", 48000, 1, 48000, false);
    auto settings = std::make_shared<skarvel::SoundSettings>();
    settings->Clips = {entry};
    settings->Continuous = true;
    return settings;
}

// A recording long enough that a replay runs for the whole benchmark.
std::string LongRecording(engine::Runtime& runtime) {
    const std::string path = TempPath("long.rec");
    auto recorder = engine::GameObject::Create("Recording")->AddComponent<skarvel::GameplayRecorder>();
    recorder->StartRecording(path, 1);
    runtime.Step(3);
    // Stopped before the path is handed back, because the capture opens this file next.
    recorder->StopRecording();
    return path;
}

// A capture of a long recording, running for as long as the object lives.
struct RunningCapture {
    // The member order matters: initialisers run from top to bottom, and LongRecording steps this
    // runtime, so it must be constructed before the recording and the capture.
    engine::Runtime runtime;
    std::string recording = LongRecording(runtime);
    engine::Ref<skarvel::WavCaptureRecorder> capture =
        engine::GameObject::Create("Capture")->AddComponent<skarvel::WavCaptureRecorder>();

    RunningCapture() { capture->StartCapture(recording); }
    // Playback stops before the files it uses are removed. Both the recording and the WAV derived
    // from its path are deleted, and the runtime is still alive here because members are destroyed
    // after this body.
    ~RunningCapture() {
        capture->StopPlayback();
        std::filesystem::remove(recording);
        std::filesystem::remove(skarvel::WavCaptureRecorder::WavPathFor(recording));
    }
};

void BM_WavCaptureCallback(benchmark::State& state) {
    RunningCapture run;
    const auto& capture = run.capture;
    // 2,048 floats are 1,024 frames of two interleaved channels.
    std::vector<float> block(2048, 0.25f);
    size_t allocations = 0;
    int64_t blocks = 0;
    for (auto _ : state) {
        // The count is read right around the callback, so allocations made by Drain below are not
        // charged to it.
        const size_t before = bench::allocations.load();
        capture->OnAudioFilterRead(block, 2);
        allocations += bench::allocations.load() - before;
        // Empties the queued audio off the clock every 500 blocks, which is 1,024,000 samples.
        // Draining less often leaves more waiting, and the dropped counter reports blocks or
        // samples that found no room.
        if (++blocks % 500 == 0) {
            state.PauseTiming();
            capture->Drain();
            state.ResumeTiming();
        }
    }
    // A total over all iterations, not an average, so even a single allocation in a long run stays
    // visible.
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["dropped"] = static_cast<double>(capture->PendingDrops());
}
BENCHMARK(BM_WavCaptureCallback)->Unit(benchmark::kMicrosecond);

void BM_WavCaptureDrain(benchmark::State& state) {
    RunningCapture run;
    const auto& capture = run.capture;
    std::vector<float> block(2048);
    // A ramp from -1.0 at i = 0 through 0.0 at i = 100 to 0.99 at i = 199, then again from the
    // start, so the samples vary and stay within -1 to 1.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<float>(i % 200) / 100.0f - 1.0f;
    for (auto _ : state) {
        // The block is queued off the clock, so the timing covers only the drain and each drain
        // has new audio to write.
        state.PauseTiming();
        capture->OnAudioFilterRead(block, 2);
        state.ResumeTiming();
        capture->Drain();
    }
}
BENCHMARK(BM_WavCaptureDrain)->Unit(benchmark::kMicrosecond);

void BM_RecordFrame64Voices(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject::Create("Listener")->AddComponent<engine::AudioListener>();
    engine::GameObject::Create("Effects")->AddComponent<skarvel::SoundGroup>();
    const auto settings = LoopSettings();
    std::vector<engine::Ref<engine::GameObject>> targets;
    for (int i = 0; i < 64; ++i) {
        targets.push_back(engine::GameObject::Create("Target " + std::to_string(i)));
        // Each voice gets its own target, so moving a target below moves exactly one voice.
        skarvel::SoundDefinition::PlaySettings(targets.back()->transform(), settings);
    }
    runtime.Step(1);
    const std::string path = TempPath("frames.rec");
    auto recorder = engine::GameObject::Create("Recorder")->AddComponent<skarvel::GameplayRecorder>();
    recorder->StartRecording(path, 60);
    // One update before the loop keeps the cost of the first frame out of the count.
    recorder->Update();
    float x = 0.0f;
    size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        x += 0.01f;
        // The step of 2 moves 32 of the 64 targets, and x grows on each iteration, so those voices
        // have a new position in each frame while the others stay put.
        for (int i = 0; i < 64; i += 2) targets[static_cast<size_t>(i)]->transform()->set_position({x, 0, 0});
        state.ResumeTiming();
        const size_t before = bench::allocations.load();
        recorder->Update();
        allocations += bench::allocations.load() - before;
    }
    // kAvgIterations divides the total by the iteration count, so this one reads as allocations
    // per frame.
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The recorder is stopped before its file is removed.
    recorder->StopRecording();
    std::filesystem::remove(path);
}
BENCHMARK(BM_RecordFrame64Voices)->Unit(benchmark::kMicrosecond);

} // namespace
