#pragma once
// Records what the audio library does during play into a gameplay recording, and
// plays such a recording back: voices started with the recorded settings and clips at
// the recorded times, moved and stopped as recorded, the sound groups set and the
// listener moved. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/recording/ObjectResolver.h"
#include "audio/recording/RecordedFrame.h"
#include "audio/voices/IVoice.h"
#include "audio/voices/VoiceBase.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/MemoryStream.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/object/Ref.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class SoundGroup;

class GameplayRecorder : public engine::MonoBehaviour {
public:
    /// What the recorder is doing.
    enum : int32_t { Idle = 0, Recording = 1, Replaying = 2 };
    using PlaybackFinishedHandler = engine::Delegate<void()>;

    /// Sound groups the replay leaves alone (muted for its length).
    std::vector<std::string> ExcludedGroups;
    /// The listening object; found as the scene's first audio listener when none or destroyed.
    engine::Ref<engine::Component> Listener;

    GameplayRecorder();

    int32_t State() const { return state_; }
    /// The recording's length while replaying, else 0.
    float Duration() const { return state_ == Replaying ? duration_ : 0.0f; }
    /// Seconds since the recording or replay started; 0 when idle.
    float Time() const;
    /// The last replay ended because its file could not be read.
    bool PlaybackFailed() const { return playbackFailed_; }
    int32_t FrameCount() const { return frameCount_; }

    /// Raised when a replay ends, read to its end, stopped or failed.
    void add_PlaybackFinished(const PlaybackFinishedHandler& handler) { playbackFinished_.Add(handler); }
    void remove_PlaybackFinished(const PlaybackFinishedHandler& handler) { playbackFinished_.Remove(handler); }

    /// Creates the recording file and records from now on, every frame advancing game time by
    /// 1/rate. On any failure nothing stays changed and the error reaches the caller.
    void StartRecording(const std::string& path, int32_t captureFrameRate);
    /// Writes the footer and the header's totals and closes the file.
    void StopRecording();
    /// Opens a recording and replays it from now on; a bad header closes it again and throws.
    void StartPlayback(const std::string& path);
    /// Ends the replay: the file closed, its voices stopped, PlaybackFinished raised.
    void StopPlayback();

    /// The footer's object table; none when it is empty.
    static std::optional<std::vector<ObjectTableEntry>> ReadObjectTable(const std::string& path);
    /// The replay's resolver: the loaded object of the expected type with the name, else the one
    /// content asset of that type whose file name it is, else none.
    static engine::Ref<engine::Object> ResolveRecorded(const engine::Type& expected, const std::string& name);

    /// Records or replays one frame; subclasses extend it.
    void Update() override;
    /// Hooks are not left behind: a running recording or replay is stopped.
    void OnDisable() override;

private:
    void OnVoicePlayed(const engine::Box& sender, const std::shared_ptr<VoicePlayedEventArgs>& args);
    void OnVoiceStarted(const engine::Ref<IVoice>& voice, const std::shared_ptr<SoundSettings>& settings,
                        const std::shared_ptr<ClipEntry>& clip, float volume, float pitch);
    void OnVoiceEnded(int32_t id, const VoiceEndedEventArgs& args);
    void OnObjectNameWritten(engine::BinaryWriter& writer, const engine::Ref<engine::Object>& object,
                             const std::string& name);
    void Unhook();
    void RecordFrame();
    void PlaybackStep();
    void ApplyFrame(const RecordedFrame& frame);
    // Closes the file, stops the replay's voices and raises PlaybackFinished.
    void EndPlayback(bool failed);
    engine::Ref<engine::Transform> ListenerTransform();
    engine::Ref<engine::Transform> FindPlaybackRoot();

    engine::MulticastDelegate<void()> playbackFinished_;
    int32_t state_ = Idle;
    float startTime_ = 0.0f;
    float duration_ = 0.0f;
    std::string path_;
    std::unique_ptr<engine::BinaryWriter> writer_;
    // A frame is put together here and reaches the (unbuffered) file in one write.
    engine::MemoryStream frameBytes_;
    engine::BinaryWriter frameWriter_{frameBytes_};
    std::unique_ptr<engine::BinaryReader> reader_;
    std::optional<RecordedFrame> currentFrame_;
    int32_t frameCount_ = 0;
    int32_t framesRead_ = 0;
    std::vector<engine::Ref<SoundGroup>> groups_;
    std::vector<std::optional<GroupState>> groupStates_;
    int32_t nextVoiceId_ = 0;
    std::unordered_map<int32_t, engine::Ref<IVoice>> voices_;
    std::unordered_map<int32_t, TransformSample> lastSamples_;
    // In first-reference order, with the keys seen.
    std::vector<ObjectTableEntry> objectTable_;
    std::set<std::pair<std::string, std::string>> objectKeys_;
    std::optional<ListenerPose> lastPose_;
    engine::Ref<engine::Transform> playbackRoot_;
    bool playbackFailed_ = false;
};

} // namespace skarvel
