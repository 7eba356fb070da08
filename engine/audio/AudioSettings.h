#pragma once
// The audio output's facts: the audio clock and the mixer's rate and block size.

#include <cstdint>

namespace engine {

class AudioSettings {
public:
    /// Seconds of output mixed so far: the clock that scheduled sources follow.
    static double dspTime();
    /// Output frames per second (48,000).
    static int32_t outputSampleRate();
    /// The output block length in frames and the number of blocks the device queues.
    static void GetDSPBufferSize(int32_t& bufferLength, int32_t& numBuffers);
};

} // namespace engine
