#pragma once
// Records how a voice ended, for one or more plays.

#include <memory>
#include <vector>

#include "audio/voices/IVoice.h"

namespace skarvel::testing {

struct EndRecord {
    bool interrupted;
    bool stopped;
    bool operator==(const EndRecord&) const = default;
};

class VoiceRecorder : public std::enable_shared_from_this<VoiceRecorder> {
public:
    /// Adds a one-shot ended handler to the voice.
    void Watch(IVoice& voice) {
        voice.add_Ended(VoiceEndedHandler::FromLambda(
            weak_from_this(), [this](const engine::Box&, const std::shared_ptr<VoiceEndedEventArgs>& args) {
                ends.push_back({args->Interrupted, args->Stopped});
            }));
    }
    std::vector<EndRecord> ends;
};

} // namespace skarvel::testing
