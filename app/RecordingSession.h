#pragma once
// What the player's --record, --replay and --capture-wav options add to a run: a
// recorder on a persistent object that records the run at the frame rate, or a replay
// of a recording (a WAV capture on the listener's object for --capture-wav), which ends
// the run when it ends.

#include <cstdio>
#include <string>

#include "app/PlayerOptions.h"
#include "audio/recording/GameplayRecorder.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Runtime.h"

namespace skarvel {

class RecordingSession {
public:
    /// Starts what the options ask once the scene is loaded; false, with the reason on err, when it cannot.
    bool Begin(const PlayerOptions& options, double frameRate, std::FILE* err);
    /// A replay or capture decides the run's length.
    bool Replays() const { return static_cast<bool>(replay_); }
    /// Runs frames until the replay or capture ends (at most its recording's length and a second more).
    void RunReplay(engine::Runtime& runtime);
    /// Finishes the recording; prints what was written. False when that failed.
    bool End(std::FILE* out, std::FILE* err);

private:
    engine::Ref<GameplayRecorder> recorder_;
    engine::Ref<GameplayRecorder> replay_;
    std::string recordPath_;
    std::string replayPath_;
    bool capture_ = false;
};

} // namespace skarvel
