#pragma once
// A named volume and mute channel. Groups nest through the hierarchy: each combines
// its own volume and mute with the nearest group above it, and tells the groups and
// voices below through its change events.

#include <memory>
#include <string>

#include "core/events/EventSlot.h"
#include "engine/lang/EventArgs.h"
#include "engine/object/Ref.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class SoundGroup : public engine::MonoBehaviour {
public:
    /// The group's own linear volume.
    float Volume = 1.0f;
    /// The group's own mute.
    bool Muted = false;
    /// The fade level; the tweened fade property.
    float Fader = 1.0f;
    /// Raised when EffectiveVolume changes.
    EventSlot<engine::EventArgs> VolumeChanged;
    /// Raised when EffectiveMuted changes.
    EventSlot<engine::EventArgs> MuteChanged;

    /// The live group of that object name; a destroyed entry is dropped and searched for again.
    static engine::Ref<SoundGroup> Find(const std::string& name);
    /// FadeTo on every named group found.
    static void FadeAll(const std::vector<std::string>& names, float duration, float volume);
    /// FadeAll over a list of names in one text.
    static void FadeNamed(const std::string& names, float duration, float volume);

    /// At once for 0 seconds, else a real-time tween of the fader that replaces a running one.
    void FadeTo(float duration, float volume);
    /// Ends a running fade where it stands.
    void StopFade();

    engine::Ref<SoundGroup> Parent() const { return parent_; }
    void SetParent(const engine::Ref<SoundGroup>& group);
    float EffectiveVolume() const { return effectiveVolume_; }
    void set_EffectiveVolume(float value) { effectiveVolume_ = value; }
    bool EffectiveMuted() const { return effectiveMuted_; }
    void set_EffectiveMuted(bool value) { effectiveMuted_ = value; }

    void RecomputeVolume();
    void RecomputeMute();

    /// Start-up, before any Start plays a voice.
    void Awake() override;
    /// Direct changes of Volume and Muted take effect here.
    void Update() override;

private:
    void OnParentVolumeChanged(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { RecomputeVolume(); }
    void OnParentMuteChanged(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { RecomputeMute(); }
    void Raise(EventSlot<engine::EventArgs>& slot);

    engine::Ref<SoundGroup> parent_;
    float effectiveVolume_ = 0.0f;
    bool effectiveMuted_ = false;
    float lastVolume_ = 0.0f;
    bool lastMuted_ = false;
};

} // namespace skarvel
