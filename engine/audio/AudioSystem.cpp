/*
 * Connects sources and listeners to the mixer, and owns the mixer, the sink and the device. Send
 * numbers each command, and Sync takes in voice reports and frees held memory up to the last
 * number applied. Generations tell a voice's present owner from earlier ones. At each frame's end,
 * clips and filters are brought up to date first, then the device mixes up to the game clock or
 * runs free, and a last Sync collects the results. Calls are made on the main thread.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFilterChain.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

namespace {
// About ten seconds of stereo output for readers of the sink.
constexpr size_t kSinkCapacity = size_t{1} << 20;
// Stepped time turns into whole samples; a tick of slack keeps 1/60 s from losing one to rounding.
constexpr double kSampleSlack = 1e-6;
} // namespace

AudioSystem::AudioSystem()
    : mixer_(std::make_unique<Mixer>(kSampleRate)),
      sink_(std::make_unique<AudioSink>(kSinkCapacity)),
      device_(std::make_unique<AudioDevice>(*mixer_, *sink_)) {}

// Joins the audio thread while the mixer and sink it uses still exist.
AudioSystem::~AudioSystem() { device_->Stop(); }

AudioSystem& AudioSystem::Get() { return Runtime::Require().GetSystem<AudioSystem>(); }

AudioSystem* AudioSystem::Find() noexcept {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Start(Runtime& runtime) {
    device_->Start();
    runtime.AddPhaseHook(FramePhase::EndOfFrame, [this, &runtime] { EndOfFrame(runtime); });
}

void AudioSystem::Stop(Runtime&) {
    // The thread must be joined before stopped_ is set, because from then on Sync counts every
    // sent command as applied and frees what was held for it.
    device_->Stop();
    stopped_ = true;
    Sync();
    held_.clear();
}

std::thread::id AudioSystem::AudioThreadId() const noexcept { return device_->ThreadId(); }

DspSample AudioSystem::Mixed() const noexcept { return mixer_->Mixed(); }

// ---- commands ---------------------------------------------------------------------

uint64_t AudioSystem::Send(AudioCommand command) {
    // With no audio thread left to empty the queue, the loop below might never end. Zero tells
    // callers that nothing was sent.
    if (stopped_) return 0;
    command.sequence = ++sent_;
    // The same numbered command is retried, so order and numbering hold even when the queue was
    // full.
    while (!mixer_->Send(command)) {
        // Full: a stepped device drains it with an empty mix; a free one does so by itself.
        device_->MixFrames(0);
        std::this_thread::yield();
    }
    return command.sequence;
}

void AudioSystem::FreeAfter(uint64_t sequence, std::shared_ptr<const void> held) {
    // After the stop no audio thread can be reading the memory, so it is released on return
    // instead of being held.
    if (!held || stopped_) return;
    held_.push_back({sequence, std::move(held)});
}

void AudioSystem::Sync() {
    VoiceReport report;
    while (mixer_->Receive(report)) {
        // A voice rebound from generation 7 to 8 may still have reports from 7 in the queue; they
        // must not reach the new source.
        if (report.voice >= sources_.size() || generations_[report.voice] != report.generation) continue;
        if (AudioSource* source = sources_[report.voice].Get()) source->ApplyReport(report);
    }
    if (held_.empty()) return;
    // If the audio thread has applied command 12, memory held for 10 or 12 goes and memory held
    // for 13 stays.
    const uint64_t applied = stopped_ ? sent_ : mixer_->Applied();
    std::erase_if(held_, [&](const Held& held) { return held.sequence <= applied; });
}

// ---- voices -----------------------------------------------------------------------

AudioSystem::Binding AudioSystem::Bind(AudioSource& source) {
    uint16_t voice = 0;
    if (!freeVoices_.empty()) {
        // Released voices are reused before new ones are opened, which keeps the list walked at
        // each frame's end short.
        voice = freeVoices_.back();
        freeVoices_.pop_back();
    } else if (sources_.size() < static_cast<size_t>(Mixer::kVoices)) {
        // The new index is the current size; sources_ and generations_ grow together so that one
        // index serves both.
        voice = static_cast<uint16_t>(sources_.size());
        sources_.emplace_back();
        generations_.push_back(0);
    } else {
        // An empty binding tells the source that every voice is taken.
        return {};
    }
    // Each binding gets a new generation, even on a reused voice.
    const Binding binding{voice, nextGeneration_++};
    sources_[voice] = Ref<AudioSource>(&source);
    generations_[voice] = binding.generation;
    AudioCommand command;
    command.kind = AudioCommandKind::Bind;
    command.voice = voice;
    command.generation = binding.generation;
    Send(command);
    return binding;
}

uint64_t AudioSystem::Release(const Binding& binding) {
    // A binding that no longer matches is ignored, so a second release cannot put the same voice
    // on the free list twice.
    if (!binding || binding.voice >= sources_.size() || generations_[binding.voice] != binding.generation) return 0;
    AudioCommand command;
    command.kind = AudioCommandKind::Release;
    command.voice = binding.voice;
    command.generation = binding.generation;
    // Queued before the voice becomes free again, so a later Bind of the same voice is applied
    // after this release.
    const uint64_t sequence = Send(command);
    sources_[binding.voice] = {};
    generations_[binding.voice] = 0;
    freeVoices_.push_back(binding.voice);
    return sequence;
}

void AudioSystem::UpdateFilters(GameObject* object, FilterState& state, AudioCommand command) {
    // Reused storage: this runs for every bound source at every frame's end.
    std::vector<MonoBehaviour*>& scripts = filterScratch_;
    scripts.clear();
    if (object && object->IsAlive())
        for (const auto& component : object->ComponentsUnchecked())
            if (component->info().Has(ScriptCallback::OnAudioFilterRead))
                if (auto* script = dynamic_cast<MonoBehaviour*>(component.get()); script && script->isActiveAndEnabled())
                    scripts.push_back(script);
    // Compares scripts and their order. A null chain stands for an empty list, so objects without
    // filters cause no command.
    const bool same = state.chain ? state.chain->scripts == scripts : scripts.empty();
    if (same) return;
    std::shared_ptr<AudioFilterChain> chain;
    if (!scripts.empty()) {
        chain = std::make_shared<AudioFilterChain>();
        chain->scripts = scripts;
        // Shares ownership of the scripts, so one destroyed on the main thread keeps its memory
        // until the chain itself is freed.
        for (MonoBehaviour* script : scripts)
            chain->keep.push_back(std::static_pointer_cast<MonoBehaviour>(script->shared_from_this()));
    }
    command.filters = chain.get();
    const uint64_t sequence = Send(command);
    // The old chain is held under the number of the command that replaces it, since the audio
    // thread may be running it until then.
    FreeAfter(sequence, std::move(state.chain));
    state.chain = std::move(chain);
}

// ---- the listener -----------------------------------------------------------------

void AudioSystem::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    SendMaster();
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    SendMaster();
}

void AudioSystem::SendMaster() {
    AudioCommand command;
    command.kind = AudioCommandKind::SetMaster;
    // Volume and pause travel in one command, so either setter sends both current values.
    command.value = listenerVolume_;
    command.flag = listenerPaused_;
    Send(command);
}

void AudioSystem::Add(AudioListener& listener) {
    const Ref<AudioListener> ref(&listener);
    // Adding a listener twice keeps its first place; the order matters because the front one
    // supplies the filters.
    if (std::find(listeners_.begin(), listeners_.end(), ref) == listeners_.end()) listeners_.push_back(ref);
}

void AudioSystem::Remove(AudioListener& listener) { std::erase(listeners_, Ref<AudioListener>(&listener)); }

// ---- the frame's end ----------------------------------------------------------------

void AudioSystem::EndOfFrame(Runtime& runtime) {
    if (stopped_) return;
    // Brings phases up to date first, since they decide below whether the frame is audible.
    Sync();
    bool audible = false;  // a voice that is not idle, or a filter script anywhere
    for (const auto& source : sources_)
        if (AudioSource* live = source.Get()) {
            // Runs for every live source, even once audible is known, because each may have a new
            // clip or new filters to send.
            live->SyncFrame();
            audible = audible || live->phase_ != VoicePhase::Idle || live->filters_.chain;
        }
    // Destroyed listeners must go before front() is dereferenced below.
    std::erase_if(listeners_, [](const Ref<AudioListener>& listener) { return !listener; });
    AudioCommand listenerCommand;
    listenerCommand.kind = AudioCommandKind::SetListenerFilters;
    // Only the first listener's scripts filter the mix. With none left, the null object yields an
    // empty list, which removes the old chain.
    UpdateFilters(listeners_.empty() ? nullptr : listeners_.front()->OwnerUnchecked(), listenerFilters_, listenerCommand);
    audible = audible || listenerFilters_.chain;

    if (runtime.time().clock == ClockMode::Wall) {
        // Repeating this every frame is cheap: the device wakes its thread only when the mode
        // changes.
        device_->SetFreeRunning(true);
        stepped_ = false;
    } else {
        if (!stepped_) {
            // Back from the wall clock: once the free device has stopped, go on from what it mixed.
            device_->SetFreeRunning(false);
            device_->MixFrames(0);
            audioTime_ = static_cast<double>(Mixed()) / kSampleRate;
            stepped_ = true;
        }
        audioTime_ += runtime.time().unscaledDeltaTime;
        // The total time is converted, not each step, so fractions carry over: steps worth 0.48
        // samples give targets 0, 0 and 1. The slack turns 799.9999999 into 800 for a 1/60 s
        // frame.
        const auto target = static_cast<DspSample>(std::floor(audioTime_ * kSampleRate + kSampleSlack));
        // When no whole sample is due, nothing is mixed and queued commands wait for a later mix.
        if (target > Mixed()) {
            if (audible)
                device_->MixFrames(target - Mixed());
            else
                device_->MixSilence(target - Mixed());
        }
    }
    // Scripts in the next frame see positions and ends from the mix just made, and memory it
    // finished with is freed.
    Sync();
}

} // namespace engine
