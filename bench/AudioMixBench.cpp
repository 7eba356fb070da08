// The software mixer on one core: 64 looping voices, none at pitch 1, clips at 44.1 and
// 48 kHz, mono and stereo, mixed into 48 kHz stereo blocks of 1024 frames. Figures to
// read: realtime_x, seconds of audio mixed per second (budget: at least 100), and
// allocations, heap allocations while mixing (budget: 0).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/ClipSamples.h"
#include "engine/audio/Mixer.h"

namespace {

// Fills the clip with interleaved samples, frame i of channel c at index i * channels + c. The
// sine peaks at 0.1 and channel c is shifted by c radians, so the two sides of a stereo clip
// differ.
std::shared_ptr<engine::ClipSamples> Tone(int32_t frames, int32_t channels, int32_t frequency, double hertz) {
    auto clip = std::make_shared<engine::ClipSamples>();
    clip->channels = channels;
    clip->frequency = frequency;
    clip->frames = frames;
    clip->data.resize(static_cast<size_t>(frames) * channels);
    for (int32_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c)
            clip->data[static_cast<size_t>(i) * channels + c] =
                static_cast<float>(0.1 * std::sin(2.0 * 3.14159265358979 * hertz * i / frequency + c));
    return clip;
}

void BM_Mix64PitchedVoices(benchmark::State& state) {
    using engine::AudioCommand;
    using engine::AudioCommandKind;
    constexpr int kVoices = 64;
    engine::Mixer mixer(48000);
    std::vector<std::shared_ptr<engine::ClipSamples>> clips;
    uint64_t sequence = 0;
    // The counter is raised before it is stored, so commands are numbered from 1 without gaps
    // across all voices. Every command carries generation 1.
    auto send = [&](AudioCommandKind kind, uint16_t voice, auto&& fill) {
        AudioCommand command;
        command.kind = kind;
        command.voice = voice;
        command.generation = 1;
        command.sequence = ++sequence;
        fill(command);
        mixer.Send(command);
    };
    for (uint16_t v = 0; v < kVoices; ++v) {
        // Even voices are mono and odd ones stereo; every third voice is at 48 kHz, the rest at
        // 44.1. Lengths run from 48000 frames to 54993 at v = 63, so the loops do not wrap
        // together.
        clips.push_back(Tone(48000 + 111 * v, 1 + v % 2, v % 3 ? 44100 : 48000, 110.0 + 7.0 * v));
        send(AudioCommandKind::Bind, v, [](AudioCommand&) {});
        // The command carries a bare pointer, so clips has to own the samples for as long as the
        // mixer renders. Growth of the vector moves the owners, not the samples.
        send(AudioCommandKind::SetClip, v, [&](AudioCommand& c) { c.samples = clips.back().get(); });
        send(AudioCommandKind::SetLoop, v, [](AudioCommand& c) { c.flag = true; });
        send(AudioCommandKind::SetGain, v, [](AudioCommand& c) { c.value = 0.5; });
        // Pitches run from 0.7 to 1.393. A pitch of exactly 1 would need v = 27.27, so no voice
        // gets it.
        send(AudioCommandKind::SetPitch, v, [&](AudioCommand& c) { c.value = 0.7 + 0.011 * v; });
        send(AudioCommandKind::Play, v, [](AudioCommand& c) { c.sample = engine::kStartNow; });
    }
    std::vector<float> block(engine::Mixer::kMaxBlock * engine::Mixer::kChannels);
    mixer.Render(block.data(), engine::Mixer::kMaxBlock);
    engine::VoiceReport report;
    while (mixer.Receive(report)) {
    }

    int64_t frames = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        // The counter is read directly around Render, which leaves allocations made while draining
        // reports out of the figure.
        const size_t before = bench::allocations.load();
        mixer.Render(block.data(), engine::Mixer::kMaxBlock);
        allocations += bench::allocations.load() - before;
        benchmark::DoNotOptimize(block.data());
        frames += engine::Mixer::kMaxBlock;
        while (mixer.Receive(report)) {  // the main thread's side, small next to the mix
        }
    }
    // kIsRate divides by elapsed time: a block of 1024 frames is 0.0213 s of audio, so 100 us per
    // iteration would read about 213.
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) / 48000.0, benchmark::Counter::kIsRate);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_Mix64PitchedVoices)->Unit(benchmark::kMicrosecond);

} // namespace
