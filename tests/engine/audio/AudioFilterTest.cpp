/*
 * Checks the script hooks that filter audio: on which thread and in what order they run, that they
 * change the mix, and that mixing allocates no heap memory. The filters run on the audio thread
 * and report through a shared FilterLog of atomics, which the test reads after stepping the
 * runtime. A last test checks that the audio thread outlives the quit callbacks but is gone when
 * objects are destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/scene/MonoBehaviour.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/audio/CountingAllocator.h"

namespace engine::testing {
namespace {

// What the filters saw; the audio thread writes, the test reads between frames.
struct FilterLog {
    std::atomic<int> sourceCalls{0};
    std::atomic<int> listenerCalls{0};
    std::atomic<int> outOfOrder{0};
    std::atomic<int> wrongChannels{0};
    std::atomic<bool> onMainThread{false};
    std::atomic<uint64_t> firstAllocations{0};
    std::atomic<uint64_t> lastAllocations{0};
    // Taken when the log is built, as a member of the fixture, so it names the thread that runs
    // the test.
    std::thread::id main = std::this_thread::get_id();
};
// The filters use this pointer without a null check, so a log must be in place before any of them
// can be called.
FilterLog* filterLog = nullptr;

// Halves its source's block.
class HalvingFilter : public MonoBehaviour {
public:
    void OnAudioFilterRead(std::span<float> data, int32_t channels) override {
        if (channels != 2) ++filterLog->wrongChannels;
        if (std::this_thread::get_id() == filterLog->main) filterLog->onMainThread = true;
        ++filterLog->sourceCalls;
        for (float& sample : data) sample *= 0.5f;
    }
};

// Silences the right channel of the mix and checks that the source's filter ran first.
class ListenerFilter : public MonoBehaviour {
public:
    void OnAudioFilterRead(std::span<float> data, int32_t channels) override {
        if (channels != 2) ++filterLog->wrongChannels;
        if (std::this_thread::get_id() == filterLog->main) filterLog->onMainThread = true;
        const int calls = ++filterLog->listenerCalls;
        // With one filtered source, its filter has run at least as often as this one if it goes
        // first in each block. Were the listener first, its call 1 would see 0 source calls.
        if (filterLog->sourceCalls.load() < calls) ++filterLog->outOfOrder;
        // The allocation count is per thread, so it has to be read here, on the audio thread. The
        // first reading is kept and the last one overwritten at each call; their difference is
        // what the thread allocated in between.
        if (calls == 1) filterLog->firstAllocations = ThreadAllocations();
        filterLog->lastAllocations = ThreadAllocations();
        // Samples are interleaved left, right, so the odd indexes are the right channel.
        for (size_t i = 1; i < data.size(); i += 2) data[i] = 0.0f;
    }
};

class AudioFilterTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        filterLog = &log;
        listener = Make("Listener")->AddComponent<AudioListener>();
    }
    void TearDown() override {
        // The base teardown comes first, so the log pointer stays set while the filters may still
        // be called.
        AudioTest::TearDown();
        filterLog = nullptr;
    }
    FilterLog log;
    Ref<AudioListener> listener;
};

TEST_F(AudioFilterTest, SourceFiltersRunOnTheAudioThreadBeforeTheListenersWithTwoChannels) {
    auto source = MakeSource(MakeClip(48000, 48000, [](int32_t) { return 0.5f; }));
    auto halving = source->gameObject()->AddComponent<HalvingFilter>();
    listener->gameObject()->AddComponent<ListenerFilter>();
    source->Play();
    Step(3);
    EXPECT_GT(log.listenerCalls.load(), 0);
    EXPECT_EQ(log.sourceCalls.load(), log.listenerCalls.load());
    EXPECT_EQ(log.outOfOrder.load(), 0);
    EXPECT_EQ(log.wrongChannels.load(), 0);
    EXPECT_FALSE(log.onMainThread.load());
    auto stereo = Output();
    // Filters added during a frame are in place before its samples are mixed.
    EXPECT_EQ(stereo[0], 0.25f);
    // The source's filter halves 0.5 to 0.25 on both channels, then the listener's filter clears
    // the right one.
    EXPECT_EQ(stereo[1], 0.0f);

    halving->set_enabled(false);
    Step();
    const int calls = log.sourceCalls.load();
    Step();
    EXPECT_EQ(log.sourceCalls.load(), calls) << "a disabled script filters nothing";
    stereo = Output();
    // The second value from the end is the left sample of the last frame, back at the full 0.5.
    // The very last is the right sample, which the listener's filter still silences.
    EXPECT_EQ(stereo[stereo.size() - 2], 0.5f);
}

TEST_F(AudioFilterTest, TheAudioThreadAllocatesNothingWhileVoicesPlayAndChange) {
    listener->gameObject()->AddComponent<ListenerFilter>();
    std::vector<Ref<AudioSource>> sources;
    // The voices differ in length, clip rate, looping and pitch (0.5 to 1.76), and every fifth has
    // a filter, so many mixing paths run at once.
    for (int i = 0; i < 64; ++i) {
        auto source = MakeSource(SineClip(4800 + 37 * i, i % 2 ? 44100 : 48000), "Voice" + std::to_string(i));
        source->set_loop(i % 3 == 0);
        source->set_pitch(0.5f + 0.02f * static_cast<float>(i));
        if (i % 5 == 0) source->gameObject()->AddComponent<HalvingFilter>();
        source->Play();
        sources.push_back(source);
    }
    Step(2);
    for (int frame = 0; frame < 30; ++frame) {
        auto& source = sources[static_cast<size_t>(frame) % sources.size()];
        source->set_volume(0.1f * static_cast<float>(frame % 10));
        source->set_pitch(1.0f + 0.01f * static_cast<float>(frame));
        if (frame % 4 == 0) source->Stop();
        // 0.005 s is 240 samples, so the start falls inside the 800 samples of the coming step.
        if (frame % 4 == 1) source->PlayScheduled(AudioSettings::dspTime() + 0.005);
        if (frame % 7 == 0) source->set_clip(SineClip(2000 + frame));
        // Source 5 already has a filter from the setup; frames 0, 6, 12, 18 and 24 add five more
        // while the voices play.
        if (frame % 6 == 0) sources[5]->gameObject()->AddComponent<HalvingFilter>();
        Step();
    }
    EXPECT_GT(log.listenerCalls.load(), 30);
    EXPECT_EQ(log.lastAllocations.load(), log.firstAllocations.load());
}

// Kept outside StopWatcher because the component is destroyed before the test reads the result.
bool threadEndedBeforeDestroy = false;

class StopWatcher : public MonoBehaviour {
public:
    // A default-constructed thread id stands for no thread, so this records whether the audio
    // thread still exists at quit.
    void OnApplicationQuit() override { runningAtQuit = AudioSystem::Get().AudioThreadId() != std::thread::id(); }
    void OnDestroy() override {
        threadEndedBeforeDestroy = runningAtQuit && AudioSystem::Get().AudioThreadId() == std::thread::id();
    }
    bool runningAtQuit = false;
};

TEST_F(AudioFilterTest, TheRuntimeEndsTheAudioThreadAfterQuitAndBeforeObjectsGo) {
    auto source = MakeSource(MakeClip(48000, 48000, [](int32_t) { return 0.5f; }));
    source->gameObject()->AddComponent<HalvingFilter>();
    source->gameObject()->AddComponent<StopWatcher>();
    source->Play();
    Step();
    threadEndedBeforeDestroy = false;
    EndRuntime();
    EXPECT_TRUE(threadEndedBeforeDestroy);
}

} // namespace
} // namespace engine::testing
