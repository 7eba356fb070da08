/*
 * Derives the audio clock from the mixer's frame count, so 24,000 mixed frames read as 0.5 s;
 * without a system it reads 0.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"

namespace engine {

double AudioSettings::dspTime() {
    auto* system = AudioSystem::Find();
    return system ? static_cast<double>(system->Mixed()) / AudioSystem::kSampleRate : 0.0;
}

int32_t AudioSettings::outputSampleRate() { return AudioSystem::kSampleRate; }

void AudioSettings::GetDSPBufferSize(int32_t& bufferLength, int32_t& numBuffers) {
    bufferLength = Mixer::kMaxBlock;
    numBuffers = 4;
}

} // namespace engine
