#pragma once
// Where the mix is heard: its transform is the listening pose, and the scripts on its
// object filter the final mix. Pause and volume apply to the whole output.

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    AudioListener() = default;

    /// Holds every source where it is; the audio clock goes on.
    static bool pause();
    static void set_pause(bool value);
    /// The output volume in [0, 1].
    static float volume();
    static void set_volume(float value);

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
};

} // namespace engine
