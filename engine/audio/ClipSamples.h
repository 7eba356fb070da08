#pragma once
// The samples of a clip as the mixer reads them. Never changed once a clip hands them
// out: writing a clip makes a new set, and the old one is freed on the main thread
// after the audio thread has let go of it.

#include <cstdint>
#include <vector>

namespace engine {

struct ClipSamples {
    /// Interleaved samples, frames x channels.
    std::vector<float> data;
    int32_t channels = 1;
    /// Sample frames per second.
    int32_t frequency = 48000;
    /// Sample frames.
    int32_t frames = 0;
};

} // namespace engine
