#pragma once
// What every caller that plays sound sees of a voice: one sound at a time, a one-shot
// ended event, fades and stops.

#include <memory>
#include <string>

#include "audio/sounds/ClipEntry.h"
#include "audio/sounds/ClipPicker.h"
#include "audio/voices/VoiceEndedEventArgs.h"
#include "engine/lang/EventArgs.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class SoundGroup;
class SoundSettings;

/// An ended handler: the voice (boxed) and why it ended.
using VoiceEndedHandler = engine::EventHandler<VoiceEndedEventArgs>;

class IVoice {
public:
    virtual ~IVoice() = default;

    /// The voice component, for its transform, enabled state and destroyed tests.
    virtual engine::Ref<engine::MonoBehaviour> Component() = 0;
    virtual std::string Name() = 0;
    virtual void set_Name(const std::string& value) = 0;
    virtual bool Persistent() = 0;
    virtual void set_Persistent(bool value) = 0;
    /// A new unparented voice object instantiated from this one.
    virtual engine::Ref<IVoice> Clone() = 0;
    /// Re-parents keeping the world pose; under a parent the local position becomes zero.
    virtual void Attach(const engine::Ref<engine::Transform>& parent) = 0;
    virtual void Attach(const engine::Ref<engine::Transform>& parent, const engine::Vector3& localPosition) = 0;
    virtual void SetPosition(const engine::Vector3& position) = 0;
    virtual void SetActive(bool value) = 0;
    /// One-shot: a handler fires at the next end only.
    virtual void add_Ended(const VoiceEndedHandler& handler) = 0;
    virtual void remove_Ended(const VoiceEndedHandler& handler) = 0;

    /// Plays the picker's current entry; continuous settings go on with further clips.
    virtual void Play(const std::shared_ptr<SoundSettings>& settings, const std::shared_ptr<ClipPicker>& picker,
                      float volumeScale, float pitchScale) = 0;
    /// Plays the settings, drawing the first clip itself.
    virtual void Play(const std::shared_ptr<SoundSettings>& settings, float volumeScale, float pitchScale) = 0;
    /// Plays one entry without settings.
    virtual void PlayClip(const std::shared_ptr<ClipEntry>& entry, const std::string& groupName, float volumeScale,
                          float pitchScale) = 0;
    /// Draws and starts the next clip of the current settings.
    virtual bool PlayNext() = 0;
    /// Not immediate with a settings fade-out: fades out first.
    virtual void Stop(bool immediate) = 0;
    virtual void StopIfPlaying(const std::shared_ptr<SoundSettings>& settings, bool immediate) = 0;
    virtual void StopIfPlaying(const std::shared_ptr<ClipEntry>& entry, bool immediate) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsPlaying(const std::shared_ptr<SoundSettings>& settings) = 0;
    virtual bool IsPlaying(const std::shared_ptr<ClipEntry>& entry) = 0;
    /// Past the current clip's computed end (capture pacing only).
    virtual bool IsFinished() = 0;
    virtual void FadeIn(float duration) = 0;
    virtual void FadeOut(bool stopAfterwards, float duration) = 0;
    /// To the scene root, then stopped unless the settings let it play on.
    virtual void Detach() = 0;

    virtual std::shared_ptr<SoundSettings> Settings() = 0;
    virtual std::shared_ptr<ClipEntry> Clip() = 0;
    virtual float VolumeScale() = 0;
    virtual float PitchScale() = 0;
    virtual engine::Ref<SoundGroup> Group() = 0;
};

} // namespace skarvel
