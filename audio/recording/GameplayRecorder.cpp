/*
 * Runs as a state machine, idle, recording or replaying, that Update drives one game frame at a
 * time. While recording, event handlers collect voice starts and ends in currentFrame_, and
 * RecordFrame adds what has changed, appends the frame to the file and opens the next one.
 * StopRecording then writes the object table as a footer and fills in the header. Replaying reads
 * one frame ahead and applies it once its time has come. Both modes share startTime_,
 * currentFrame_, frameCount_ and voices_, so either can start only from idle.
 */
#include "audio/recording/GameplayRecorder.h"

#include <algorithm>
#include <filesystem>

#include "audio/CaptureTexts.h"
#include "audio/groups/SoundGroup.h"
#include "audio/sounds/ClipPicker.h"
#include "audio/sounds/SoundDefinition.h"
#include "core/io/StreamUtil.h"
#include "core/log/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/io/FileStream.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;

namespace {

// Room set aside up front for the two voice maps, not a limit: they grow past it.
constexpr size_t kVoiceCapacity = 200;

// The header's three fields follow the tag.
int64_t HeaderFieldsOffset() { return StreamUtil::ByteCount(CaptureTexts::HeaderTag); }

// Used for the placeholder and for the final values, so the second write covers exactly the bytes
// of the first. The order must match the reads in OpenRecording.
void WriteHeaderFields(engine::BinaryWriter& writer, float duration, int32_t frames, int64_t footer) {
    writer.Write(duration);
    writer.Write(frames);
    writer.Write(footer);
}

// The footer field is the stream position of the footer tag. The fields are zero in the file until
// StopRecording fills them in, so a recording that never got there replays as zero frames and ends
// at its first step.
struct Header {
    float duration = 0.0f;
    int32_t frames = 0;
    int64_t footer = 0;
};

// Opens a recording and reads its header; a file that is not one is closed before the error leaves.
std::unique_ptr<engine::BinaryReader> OpenRecording(const std::string& path, Header& header) {
    auto reader = std::make_unique<engine::BinaryReader>(
        std::make_shared<engine::FileStream>(path, engine::FileMode::Open, engine::FileAccess::Read));
    try {
        StreamUtil::ExpectChars(*reader, CaptureTexts::HeaderTag);
        header.duration = reader->ReadSingle();
        header.frames = reader->ReadInt32();
        header.footer = reader->ReadInt64();
    } catch (...) {
        reader->BaseStream().Close();
        throw;
    }
    return reader;
}

// Sound files for clips, prefab files for voice templates.
bool CanHold(const engine::Type& expected, const std::filesystem::path& file) {
    // The comparison is case-sensitive: "step.wav" can hold a clip, "step.WAV" cannot. Types other
    // than AudioClip are looked for in .json files.
    const std::string extension = file.extension().string();
    if (expected == engine::Type::Of<engine::AudioClip>())
        return extension == ".wav" || extension == ".flac" || extension == ".ogg";
    return extension == ".json";
}

template <class T>
Ref<T> FindLoaded(const std::string& name) {
    for (const auto& candidate : engine::Resources::FindObjectsOfTypeAll<T>())
        if (candidate->name() == name) return candidate;
    return {};
}

// The one content file of a kind the type can come from whose file name is name; none when there
// is none or more than one.
template <class T>
Ref<T> LoadContent(const std::string& name) {
    namespace fs = std::filesystem;
    // With an error code the walk ends on a failure, such as a missing content folder, instead of
    // throwing.
    std::error_code error;
    const fs::path root = engine::ContentFolder::Root();
    std::optional<fs::path> match;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().stem().string() != name) continue;
        if (!CanHold(engine::Type::Of<T>(), it->path())) continue;
        // Two candidates leave no way to tell which was recorded. With step.wav and step.ogg both
        // present, the clip name "step" finds neither.
        if (match) return {};
        match = it->path();
    }
    if (!match) return {};
    try {
        // Assets are loaded by their path below the content root, with forward slashes on every
        // platform.
        const Ref<engine::Object> asset = engine::Assets::Load(match->lexically_relative(root).generic_string());
        if (auto typed = asset.As<T>()) return typed;
        // A prefab loads as a game object, so for a component type the component is taken from
        // that object.
        if constexpr (std::is_base_of_v<engine::Component, T>)
            if (auto object = asset.As<engine::GameObject>()) return object->GetComponent<T>();
    } catch (const engine::Exception&) {
        // A file of that name that does not load as the asset is no match.
    }
    return {};
}

template <class T>
Ref<engine::Object> Resolve(const std::string& name) {
    // Loaded objects come first, which spares the walk through the content folder.
    if (auto loaded = FindLoaded<T>(name)) return loaded;
    return LoadContent<T>(name);
}

} // namespace

GameplayRecorder::GameplayRecorder() {
    voices_.reserve(kVoiceCapacity);
    lastSamples_.reserve(kVoiceCapacity);
}

float GameplayRecorder::Time() const { return state_ == Idle ? 0.0f : engine::Time::time() - startTime_; }

void GameplayRecorder::StartRecording(const std::string& path, int32_t captureFrameRate) {
    if (state_ != Idle) throw engine::InvalidOperationError(CaptureTexts::RecorderBusy);
    try {
        // The file first: a recording that cannot be written changes nothing.
        writer_ = std::make_unique<engine::BinaryWriter>(
            std::make_shared<engine::FileStream>(path, engine::FileMode::Create, engine::FileAccess::Write));
        StreamUtil::WriteChars(*writer_, CaptureTexts::HeaderTag);
        // Zeros hold the place of the totals, which are known only when the recording stops.
        WriteHeaderFields(*writer_, 0.0f, 0, 0);

        path_ = path;
        engine::Time::set_captureFramerate(captureFrameRate);
        voices_.clear();
        lastSamples_.clear();
        objectTable_.clear();
        objectKeys_.clear();
        lastPose_.reset();
        state_ = Recording;
        startTime_ = engine::Time::time();
        frameCount_ = 0;
        // Opened before the handlers are added, so what happens before the first Update has a
        // frame to go into.
        currentFrame_ = RecordedFrame{};
        StreamUtil::ObjectNameWritten.Add(
            StreamUtil::ObjectNameWrittenHandler::Bind<&GameplayRecorder::OnObjectNameWritten>(this));

        groups_ = engine::Object::FindObjectsOfType<SoundGroup>();
        groupStates_.assign(groups_.size(), std::nullopt);
        for (size_t i = 0; i < groups_.size(); ++i) {
            // Each group's state goes into the first frame, whether or not it ever changes, and is
            // kept as the base for comparison in RecordFrame. Groups created later are not
            // followed.
            groupStates_[i] = GroupState{groups_[i]->name(), groups_[i]->Volume, groups_[i]->Muted};
            AddRecord(currentFrame_->GroupStates, *groupStates_[i]);
        }
        VoiceBase::add_VoicePlayed(VoicePlayedHandler::Bind<&GameplayRecorder::OnVoicePlayed>(this));

        // Loops that were already playing are recorded at the start; other sounds already playing are not.
        for (const auto& voice : engine::Object::FindObjectsOfType<VoiceBase>()) {
            if (!voice->IsPlaying()) continue;
            const auto settings = voice->Settings();
            if (settings && settings->IsSingleClipLoop())
                OnVoiceStarted(voice, settings, voice->Clip(), voice->VolumeScale(), voice->PitchScale());
        }
    } catch (...) {
        // Undoes whatever steps were reached: handlers off, capture rate reset, state idle and the
        // file closed. The caller then gets the original error.
        Unhook();
        state_ = Idle;
        if (writer_) writer_->BaseStream().Close();
        writer_.reset();
        throw;
    }
}

void GameplayRecorder::Unhook() {
    // Binding the same method to the same object again names the handler that StartRecording
    // added.
    VoiceBase::remove_VoicePlayed(VoicePlayedHandler::Bind<&GameplayRecorder::OnVoicePlayed>(this));
    StreamUtil::ObjectNameWritten.Remove(
        StreamUtil::ObjectNameWrittenHandler::Bind<&GameplayRecorder::OnObjectNameWritten>(this));
    engine::Time::set_captureFramerate(0);
}

void GameplayRecorder::OnVoicePlayed(const engine::Box& sender, const std::shared_ptr<VoicePlayedEventArgs>& args) {
    if (!sender.Is<IVoice>()) throw engine::ArgumentError("The sender of a played voice is not a voice.");
    OnVoiceStarted(sender.As<Ref<IVoice>>(), args->Settings, args->Clip, args->Volume, args->Pitch);
}

// Reached from the played event and, for loops already running, directly from StartRecording. It
// gives the voice an id and records its start and its first position.
void GameplayRecorder::OnVoiceStarted(const Ref<IVoice>& voice, const std::shared_ptr<SoundSettings>& settings,
                                      const std::shared_ptr<ClipEntry>& clip, float volume, float pitch) {
    // The counter is not reset between recordings, so a late end notice from an earlier recording
    // cannot remove a voice of a newer one.
    const int32_t id = nextVoiceId_++;
    voice->add_Ended(VoiceEndedHandler::FromLambda(
        Ref<GameplayRecorder>(this),
        [this, id](const engine::Box&, const std::shared_ptr<VoiceEndedEventArgs>& args) { OnVoiceEnded(id, *args); }));
    if (!currentFrame_) currentFrame_ = RecordedFrame{};
    AddRecord(currentFrame_->VoiceStarts, VoiceStart{id, settings, clip, volume, pitch});
    const auto transform = voice->Component()->transform();
    voices_[id] = voice;
    // Recorded with the start so that the replay can place the voice in the same frame. Kept in
    // lastSamples_, it also stops RecordFrame from writing the same position again.
    const TransformSample sample{id, transform->position(), transform->rotation()};
    lastSamples_[id] = sample;
    AddRecord(currentFrame_->TransformSamples, sample);
}

void GameplayRecorder::OnVoiceEnded(int32_t id, const VoiceEndedEventArgs& args) {
    // Only interrupted ends are written, because a sound that plays out also ends by itself in the
    // replay.
    if (args.Interrupted && currentFrame_) AddRecord(currentFrame_->VoiceEnds, VoiceEnd{id, args.Stopped});
    voices_.erase(id);
    lastSamples_.erase(id);
}

void GameplayRecorder::OnObjectNameWritten(engine::BinaryWriter&, const Ref<engine::Object>& object,
                                           const std::string& name) {
    const engine::Type type = engine::Type::OfDynamic(*object);
    auto key = std::make_pair(type.FullName(), name);
    // One entry for each pair of type and name. A clip whose name is written in fifty frames is
    // listed once, while a clip and a voice sharing a name get two entries.
    if (!objectKeys_.insert(key).second) return;
    objectTable_.push_back(ObjectTableEntry{key.first, name, type});
}

Ref<engine::Transform> GameplayRecorder::ListenerTransform() {
    if (!Listener) Listener = engine::Object::FindObjectOfType<engine::AudioListener>();
    return Listener ? Listener->transform() : Ref<engine::Transform>();
}

void GameplayRecorder::Update() {
    if (state_ == Recording) RecordFrame();
    else if (state_ == Replaying) PlaybackStep();
}

void GameplayRecorder::OnDisable() {
    if (state_ == Recording) StopRecording();
    else if (state_ == Replaying) StopPlayback();
}

// Writes only differences from the last recorded state, then closes the current frame and opens
// the next.
void GameplayRecorder::RecordFrame() {
    RecordedFrame& frame = *currentFrame_;
    for (size_t i = 0; i < groups_.size(); ++i) {
        const Ref<SoundGroup>& group = groups_[i];
        if (!group) continue;
        const std::optional<GroupState>& last = groupStates_[i];
        // A volume going from 0.8 to 0.5 gives one record in this frame and no more until it
        // changes again.
        if (last && last->Volume == group->Volume && last->Muted == group->Muted) continue;
        groupStates_[i] = GroupState{group->name(), group->Volume, group->Muted};
        AddRecord(frame.GroupStates, *groupStates_[i]);
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        const auto& [id, voice] = *it;
        // A voice destroyed without an end notice is forgotten.
        if (!voice) {
            // This erase must come first: id refers into the voices_ entry that the next line
            // destroys.
            lastSamples_.erase(id);
            it = voices_.erase(it);
            continue;
        }
        if (!voice->IsFinished()) {
            const auto transform = voice->Component()->transform();
            const engine::Vector3 position = transform->position();
            const engine::Quaternion rotation = transform->rotation();
            auto last = lastSamples_.find(id);
            if (last == lastSamples_.end() || !(last->second.Position == position) ||
                !(last->second.Rotation == rotation)) {
                const TransformSample sample{id, position, rotation};
                lastSamples_[id] = sample;
                AddRecord(frame.TransformSamples, sample);
            }
        }
        ++it;
    }
    if (const auto listener = ListenerTransform()) {
        const engine::Vector3 position = listener->position();
        const engine::Quaternion rotation = listener->rotation();
        // The first frame with a listener has no last pose, so its pose is recorded even if the
        // listener never moves.
        if (!lastPose_ || !(lastPose_->Position == position) || !(lastPose_->Rotation == rotation)) {
            lastPose_ = ListenerPose{position, rotation};
            frame.HasPose = true;
            frame.Pose = *lastPose_;
        }
    }
    // The buffer is reused, so length and position go back to zero before each frame. Building the
    // frame here also means that an error while it is put together leaves no partial frame in the
    // file.
    frameBytes_.SetLength(0);
    frameBytes_.set_Position(0);
    RecordedFrame::Write(frameWriter_, frame);
    // Only Length() bytes are taken, as the buffer behind the stream can be larger than its
    // contents.
    writer_->Write(std::span<const uint8_t>(frameBytes_.GetBuffer().data(), static_cast<size_t>(frameBytes_.Length())));
    ++frameCount_;
    currentFrame_ = RecordedFrame{};
    // The new frame is stamped with the time of this Update, so events arriving before the next
    // Update carry this time.
    currentFrame_->Time = engine::Time::time() - startTime_;
}

void GameplayRecorder::StopRecording() {
    if (state_ != Recording) throw engine::InvalidOperationError(CaptureTexts::RecorderNotRecording);
    // Idle and unhooked before the writing starts: a failing write cannot leave the recorder in
    // the recording state, and the object table cannot grow while it is written.
    state_ = Idle;
    Unhook();
    try {
        // The position after the last frame is where the footer begins. It has to be taken before
        // the footer tag is written.
        const int64_t footer = writer_->BaseStream().Position();
        StreamUtil::WriteChars(*writer_, CaptureTexts::FooterTag);
        StreamUtil::WriteList<ObjectTableEntry>(*writer_, objectTable_, &ObjectTableEntry::Write);
        // Goes back to just behind the header tag to replace the placeholder zeros.
        writer_->Seek(HeaderFieldsOffset(), engine::SeekOrigin::Begin);
        WriteHeaderFields(*writer_, engine::Time::time() - startTime_, frameCount_, footer);
    } catch (...) {
        writer_->BaseStream().Close();
        writer_.reset();
        throw;
    }
    writer_->BaseStream().Close();
    writer_.reset();
}

void GameplayRecorder::StartPlayback(const std::string& path) {
    if (state_ != Idle) throw engine::InvalidOperationError(CaptureTexts::RecorderBusy);
    Header header;
    // Throws on a bad file before the state changes, so the recorder stays idle.
    reader_ = OpenRecording(path, header);
    path_ = path;
    duration_ = header.duration;
    frameCount_ = header.frames;
    framesRead_ = 0;
    state_ = Replaying;
    playbackFailed_ = false;
    startTime_ = engine::Time::time();
    // StopRecording leaves its last open frame here; without the reset the replay would apply it
    // as its own first frame.
    currentFrame_.reset();
    voices_.clear();
    if (!playbackRoot_) playbackRoot_ = FindPlaybackRoot();
    for (const std::string& name : ExcludedGroups)
        if (auto group = SoundGroup::Find(name)) group->Muted = true;
}

Ref<engine::Transform> GameplayRecorder::FindPlaybackRoot() {
    auto object = engine::GameObject::Find(CaptureTexts::PlaybackRootName);
    if (!object) object = engine::GameObject::Create(CaptureTexts::PlaybackRootName);
    return object->transform();
}

// Applies each frame that has come due, so a slow game frame catches up. With frames at 0, 0.02,
// 0.04 and 0.06 seconds and 0.05 elapsed, a first step applies three and keeps the fourth in
// currentFrame_ for a later Update.
void GameplayRecorder::PlaybackStep() {
    const float elapsed = engine::Time::time() - startTime_;
    while (state_ == Replaying) {
        if (!currentFrame_) {
            // Tested after the last frame has been applied, so the replay ends in that same
            // Update.
            if (framesRead_ >= frameCount_) {
                StopPlayback();
                return;
            }
            try {
                currentFrame_ = RecordedFrame::Read(*reader_, &GameplayRecorder::ResolveRecorded);
            } catch (const engine::Exception& error) {
                LOG_ERROR(Ref<GameplayRecorder>(this), CaptureTexts::ReplayFailed, path_, std::string(error.what()));
                EndPlayback(true);
                return;
            }
            ++framesRead_;
        }
        if (elapsed < currentFrame_->Time) return;
        // Moved out and cleared before it is applied: handlers run by ApplyFrame may stop the
        // replay, which resets currentFrame_. The loop condition then sees the new state.
        const RecordedFrame frame = std::move(*currentFrame_);
        currentFrame_.reset();
        ApplyFrame(frame);
    }
}

// The order matters. Starts come first so that samples and ends of the same frame find their
// voices, and ends follow the samples so that a voice started and interrupted within one frame is
// still stopped.
void GameplayRecorder::ApplyFrame(const RecordedFrame& frame) {
    for (const VoiceStart& start : frame.VoiceStarts.value_or(std::vector<VoiceStart>{})) {
        // A start without a clip is skipped and its id stays unknown, so later samples and ends
        // for it are passed over.
        if (!start.Clip || !start.Clip->Clip) {
            LOG_WARN(Ref<GameplayRecorder>(this), CaptureTexts::ReplayMissingClip, start.Id);
            continue;
        }
        const Ref<VoiceBase> voiceTemplate = start.Settings->Template;
        const Ref<IVoice> voice = SoundDefinition::AcquireVoice(Ref<GameplayRecorder>(this), voiceTemplate);
        if (!voice) continue;
        voice->Attach(playbackRoot_);
        const int32_t id = start.Id;
        voices_[id] = voice;
        // Added before Play, so a voice that ends at once is still returned to the pool and
        // dropped from voices_.
        voice->add_Ended(VoiceEndedHandler::FromLambda(
            Ref<GameplayRecorder>(this),
            [this, id, voiceTemplate, voice](const engine::Box&, const std::shared_ptr<VoiceEndedEventArgs>&) {
                SoundDefinition::ReleaseVoice(voiceTemplate, voice);
                voices_.erase(id);
            }));
        // The replay plays exactly the recorded clip: the settings (read for this start alone) keep
        // only that entry, which the picker's list points into for as long as the voice holds them.
        const std::shared_ptr<SoundSettings>& settings = start.Settings;
        if (!settings->IsSingleClipLoop()) settings->Continuous = false;
        settings->Clips = ClipList{start.Clip};
        auto picker = std::make_shared<FirstClipPicker>(&settings->Clips);
        picker->MoveNext();
        voice->Play(settings, picker, start.Volume, start.Pitch);
    }
    for (const TransformSample& sample : frame.TransformSamples.value_or(std::vector<TransformSample>{})) {
        const auto found = voices_.find(sample.Id);
        if (found == voices_.end() || !found->second) continue;
        const auto transform = found->second->Component()->transform();
        transform->set_position(sample.Position);
        transform->set_rotation(sample.Rotation);
    }
    for (const VoiceEnd& end : frame.VoiceEnds.value_or(std::vector<VoiceEnd>{})) {
        const auto found = voices_.find(end.Id);
        // The iterator is not used after the stop, because the voice's ended handler erases its
        // entry.
        if (found != voices_.end() && found->second) found->second->Stop(end.Stopped);
    }
    for (const GroupState& state : frame.GroupStates.value_or(std::vector<GroupState>{})) {
        if (std::find(ExcludedGroups.begin(), ExcludedGroups.end(), state.Name) != ExcludedGroups.end()) continue;
        if (auto group = SoundGroup::Find(state.Name)) {
            group->Volume = state.Volume;
            group->Muted = state.Muted;
        }
    }
    // Without a pose in the frame the listener had not moved, and it keeps the last one applied.
    if (frame.HasPose)
        if (const auto listener = ListenerTransform()) {
            listener->set_position(frame.Pose.Position);
            listener->set_rotation(frame.Pose.Rotation);
        }
}

void GameplayRecorder::StopPlayback() {
    if (state_ != Replaying) throw engine::InvalidOperationError(CaptureTexts::RecorderNotReplaying);
    EndPlayback(false);
}

void GameplayRecorder::EndPlayback(bool failed) {
    // Idle first, so that handlers run by the stops below see a finished replay and the loop in
    // PlaybackStep ends.
    state_ = Idle;
    framesRead_ = 0;
    currentFrame_.reset();
    playbackFailed_ = failed;
    if (reader_) reader_->BaseStream().Close();
    reader_.reset();
    // A copy, because each stopped voice's ended handler erases it from voices_, which would break
    // a loop over the map itself.
    std::vector<Ref<IVoice>> playing;
    playing.reserve(voices_.size());
    for (const auto& [id, voice] : voices_) playing.push_back(voice);
    for (const auto& voice : playing)
        if (voice) voice->Stop(true);
    voices_.clear();
    // Raised last, when the file is closed and the recorder idle, so a handler can start the next
    // recording or replay.
    playbackFinished_.Invoke();
}

std::optional<std::vector<ObjectTableEntry>> GameplayRecorder::ReadObjectTable(const std::string& path) {
    Header header;
    const auto reader = OpenRecording(path, header);
    try {
        // The header's position leads straight to the table, so no frames are read or resolved.
        reader->BaseStream().set_Position(header.footer);
        StreamUtil::ExpectChars(*reader, CaptureTexts::FooterTag);
        auto table = StreamUtil::ReadList<ObjectTableEntry>(*reader, &ObjectTableEntry::Read);
        reader->BaseStream().Close();
        return table;
    } catch (...) {
        reader->BaseStream().Close();
        throw;
    }
}

Ref<engine::Object> GameplayRecorder::ResolveRecorded(const engine::Type& expected, const std::string& name) {
    if (expected == engine::Type::Of<engine::AudioClip>()) return Resolve<engine::AudioClip>(name);
    if (expected == engine::Type::Of<VoiceBase>()) return Resolve<VoiceBase>(name);
    // Only clips and voice templates are resolved; other types give none.
    return {};
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::GameplayRecorder;
    engine::Registration::Class<GameplayRecorder>("skarvel.GameplayRecorder")
        .Base<engine::MonoBehaviour>()
        .Field("ExcludedGroups", &GameplayRecorder::ExcludedGroups)
        .Field("Listener", &GameplayRecorder::Listener);
}
