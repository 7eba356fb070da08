/*
 * Adds recording, replay or WAV capture to a run by means of recorder components on game objects.
 * Begin sets them up, RunReplay steps the runtime while a replay lasts, and End closes the
 * recording and reports the results. Recording and replaying are set up independently, so one run
 * can do both. Engine exceptions from starting or stopping a recorder are caught here and become a
 * line on err and a false result.
 */
#include "app/RecordingSession.h"

#include <filesystem>

#include "audio/recording/WavCaptureRecorder.h"
#include "engine/audio/AudioListener.h"
#include "engine/lang/Convert.h"
#include "engine/lang/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace skarvel {

namespace {
constexpr const char* kRecorderName = "Gameplay Recorder";
constexpr const char* kListenerName = "Listener";
} // namespace

bool RecordingSession::Begin(const PlayerOptions& options, double frameRate, std::FILE* err) {
    if (!options.record.empty()) {
        auto object = engine::GameObject::Create(kRecorderName);
        // Loading another scene destroys the objects of the old one, which would cut the recording
        // short.
        engine::Object::DontDestroyOnLoad(object);
        recorder_ = object->AddComponent<GameplayRecorder>();
        recordPath_ = options.record;
        try {
            // The recorder takes a whole frame rate, and halves go to the even neighbour: 59.94
            // becomes 60 and 62.5 becomes 62.
            recorder_->StartRecording(recordPath_, engine::Convert::RoundToEvenInt32(frameRate));
        } catch (const engine::Exception& error) {
            std::fprintf(err, "skarvel: cannot record to %s: %s\n", recordPath_.c_str(), error.what());
            return false;
        }
    }
    // A capture is itself a replay, so its path takes precedence when both options are given.
    replayPath_ = !options.captureWav.empty() ? options.captureWav : options.replay;
    if (replayPath_.empty()) return true;
    capture_ = !options.captureWav.empty();
    try {
        if (capture_) {
            // The capture takes the final mix, so it sits where the mix is heard.
            auto listener = engine::Object::FindObjectOfType<engine::AudioListener>();
            auto object = listener ? listener->gameObject() : engine::GameObject::Create(kListenerName);
            if (!listener) object->AddComponent<engine::AudioListener>();
            auto capture = object->AddComponent<WavCaptureRecorder>();
            // Held through the base type, so RunReplay and End handle a capture and a plain replay
            // alike.
            replay_ = capture;
            capture->StartCapture(replayPath_);
            // A refused capture does not throw, so the state has to be checked after the start.
            if (!capture->Capturing()) {
                std::fprintf(err, "skarvel: cannot capture %s: its WAV file would replace it\n", replayPath_.c_str());
                return false;
            }
        } else {
            replay_ = engine::GameObject::Create(kRecorderName)->AddComponent<GameplayRecorder>();
            replay_->StartPlayback(replayPath_);
        }
    } catch (const engine::Exception& error) {
        std::fprintf(err, "skarvel: cannot replay %s: %s\n", replayPath_.c_str(), error.what());
        return false;
    }
    return true;
}

void RecordingSession::RunReplay(engine::Runtime& runtime) {
    // Call this only when Replays() is true, since replay_ is read here without a test. The limit
    // is in game time: a start at 2 s with a recording of 10 s gives 13 s, which ends the loop
    // even if the replay never reports its end.
    const double limit = engine::Time::timeAsDouble() + replay_->Duration() + 1.0;
    // A step may destroy the recorder's object, so the reference is tested again on each pass
    // before its state is read.
    while (replay_ && replay_->State() == GameplayRecorder::Replaying && !runtime.HasQuit() &&
           engine::Time::timeAsDouble() <= limit)
        runtime.Step();
    // Reached while still replaying when the runtime quit or the time limit passed.
    if (replay_ && replay_->State() == GameplayRecorder::Replaying) replay_->StopPlayback();
}

bool RecordingSession::End(std::FILE* out, std::FILE* err) {
    bool ok = true;
    // A recorder that is no longer recording is passed over, and nothing is printed for it.
    if (recorder_ && recorder_->State() == GameplayRecorder::Recording) {
        try {
            recorder_->StopRecording();
            std::fprintf(out, "recording written to %s (%d frames)\n", recordPath_.c_str(), recorder_->FrameCount());
        } catch (const engine::Exception& error) {
            std::fprintf(err, "skarvel: cannot finish the recording %s: %s\n", recordPath_.c_str(), error.what());
            ok = false;
        }
    }
    if (replay_ && replay_->PlaybackFailed()) {
        std::fprintf(err, "skarvel: the replay of %s failed; see the log above\n", replayPath_.c_str());
        ok = false;
    }
    // Any failure above suppresses this line, also one in finishing a separate recording.
    if (capture_ && ok) {
        const std::string wav = WavCaptureRecorder::WavPathFor(replayPath_);
        std::error_code error;
        const auto bytes = std::filesystem::file_size(wav, error);
        // The error is tested first because file_size returns the largest possible value on
        // failure. The first 44 bytes are taken off as the header and 192,000 bytes count as one
        // second, so a file of 1,920,044 bytes gives 10.00 s.
        const double seconds = error || bytes < 44 ? 0.0 : static_cast<double>(bytes - 44) / (4.0 * 48000.0);
        std::fprintf(out, "WAV written to %s (%.2f s)\n", wav.c_str(), seconds);
    }
    return ok;
}

} // namespace skarvel
