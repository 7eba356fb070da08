#pragma once
// The audio of one play session, owned by the Runtime: the mixer, the headless device
// with its audio thread and the sink. On the main thread it numbers and sends the
// sources' commands, reads back the voices' reports, keeps the filter chains of the
// sources' and the listener's objects current, frees what the audio thread has let go
// of, and at each frame's end hands the stepped device exactly the frame's samples.
// Engine-internal.

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioMessages.h"
#include "engine/object/Ref.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class AudioDevice;
class AudioListener;
class AudioSink;
class AudioSource;
class GameObject;
class Mixer;
class MonoBehaviour;
struct AudioFilterChain;

class AudioSystem final : public EngineSystem {
public:
    /// The output rate.
    static constexpr int32_t kSampleRate = 48000;

    AudioSystem();
    ~AudioSystem() override;

    /// The audio of the current play session; InvalidOperationError without a runtime.
    static AudioSystem& Get();
    /// The same, or null.
    static AudioSystem* Find() noexcept;

    void Start(Runtime& runtime) override;
    /// Ends the audio thread; commands sent afterwards are dropped.
    void Stop(Runtime& runtime) override;

    /// A voice for a source; generation 0 when every voice is taken.
    struct Binding {
        uint16_t voice = 0;
        uint32_t generation = 0;
        explicit operator bool() const noexcept { return generation != 0; }
    };
    Binding Bind(AudioSource& source);
    /// Gives the voice back (stops it); returns the release's sequence number, after which what the voice held can go.
    uint64_t Release(const Binding& binding);
    /// Numbers and queues a command; returns its sequence number (0 once stopped).
    uint64_t Send(AudioCommand command);
    /// Frees held after the audio thread has applied command sequence.
    void FreeAfter(uint64_t sequence, std::shared_ptr<const void> held);
    /// Reads the voices' reports into their sources and frees what the audio thread let go of.
    void Sync();

    /// Output frames mixed so far.
    DspSample Mixed() const noexcept;
    /// The listener's settings.
    bool ListenerPaused() const noexcept { return listenerPaused_; }
    void SetListenerPaused(bool paused);
    float ListenerVolume() const noexcept { return listenerVolume_; }
    void SetListenerVolume(float volume);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);

    /// The mixed output.
    AudioSink& Sink() noexcept { return *sink_; }
    /// The audio thread's id (default while it does not run).
    std::thread::id AudioThreadId() const noexcept;

    /// The filter chain of an object's enabled scripts with OnAudioFilterRead, kept current: a new chain is
    /// built (and sent by send) only when the scripts changed; the old one is freed after the audio thread moved on.
    struct FilterState {
        std::shared_ptr<AudioFilterChain> chain;
    };
    void UpdateFilters(GameObject* object, FilterState& state, AudioCommand command);

private:
    void EndOfFrame(Runtime& runtime);
    void SendMaster();

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioSink> sink_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Ref<AudioSource>> sources_;  // by voice
    std::vector<uint32_t> generations_;      // by voice
    std::vector<uint16_t> freeVoices_;
    struct Held {
        uint64_t sequence;
        std::shared_ptr<const void> item;
    };
    std::vector<Held> held_;
    std::vector<Ref<AudioListener>> listeners_;
    FilterState listenerFilters_;
    uint64_t sent_ = 0;
    uint32_t nextGeneration_ = 1;
    bool stopped_ = false;
    bool listenerPaused_ = false;
    float listenerVolume_ = 1.0f;
    bool stepped_ = true;     // the device waits for the frames' samples
    double audioTime_ = 0.0;  // stepped seconds handed to the device
    std::vector<MonoBehaviour*> filterScratch_;
};

} // namespace engine
