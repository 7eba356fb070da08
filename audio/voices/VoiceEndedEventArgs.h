#pragma once
// Why a voice ended: run out (false, false), ended by the library (true, false) or
// stopped on request (true, true).

#include "engine/lang/EventArgs.h"

namespace skarvel {

class VoiceEndedEventArgs : public engine::EventArgs {
public:
    VoiceEndedEventArgs(bool interrupted, bool stopped) : Interrupted(interrupted), Stopped(stopped) {}

    /// A stop, a new play, a disable or a load-start notice ended it, not its own end.
    bool Interrupted = false;
    /// A stop request ended it (at once or after its fade-out).
    bool Stopped = false;
};

} // namespace skarvel
