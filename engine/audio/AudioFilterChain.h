#pragma once
// The scripts whose OnAudioFilterRead a voice (or the listener) runs, in component order.
// Built on the main thread; the audio thread only reads it, and the main thread frees it
// once the audio thread has moved on to a newer one.

#include <memory>
#include <vector>

namespace engine {

class MonoBehaviour;

struct AudioFilterChain {
    /// Called in order on the audio thread.
    std::vector<MonoBehaviour*> scripts;
    /// Keeps the scripts' memory while the audio thread may call them.
    std::vector<std::shared_ptr<MonoBehaviour>> keep;
};

} // namespace engine
