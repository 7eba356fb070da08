/*
 * Forwards pause and volume to the AudioSystem and enrolls the listener there while it is enabled.
 * Reads use Find, so without a system they answer not paused and full volume; writes go through
 * Get.
 */
#include "engine/audio/AudioListener.h"

#include "engine/reflection/Registration.h"

namespace engine {

bool AudioListener::pause() {
    auto* system = AudioSystem::Find();
    return system && system->ListenerPaused();
}

void AudioListener::set_pause(bool value) { AudioSystem::Get().SetListenerPaused(value); }

float AudioListener::volume() {
    auto* system = AudioSystem::Find();
    return system ? system->ListenerVolume() : 1.0f;
}

void AudioListener::set_volume(float value) { AudioSystem::Get().SetListenerVolume(value); }

void AudioListener::OnEngineEnable() { AudioSystem::Get().Add(*this); }

void AudioListener::OnEngineDisable() { AudioSystem::Get().Remove(*this); }

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::AudioListener>("engine.AudioListener").Base<engine::Behaviour>();
}
