#pragma once
// The audio subsystem's fixed texts.

namespace skarvel::AudioTexts {

/// The group a sound follows unless its settings name another.
inline constexpr const char* DefaultGroup = "Effects";
/// A pick whose every draw was refused.
inline constexpr const char* PickerGaveUp = "No clip accepted in {0} draws; the last draw plays.";
/// A pooled voice's name: the target object's name.
inline constexpr const char* VoiceName = "Voice ({0})";
/// A voice played at a point: the sound's names, then the owner's object name.
inline constexpr const char* PointVoiceName = "Voice {0} ({1})";
/// The pool's own object.
inline constexpr const char* PoolName = "VoicePool";
/// The pool's default voice, the template of sounds that name none.
inline constexpr const char* DefaultTemplateName = "DefaultVoice";
/// A disabled voice handed back to the pool.
inline constexpr const char* DisabledVoiceDropped = "The voice {0} came back disabled and is not reused.";
/// The tween property of voices' and groups' fade levels.
inline constexpr const char* FadeProperty = "Fade";
/// The tween property of a voice's per-clip envelope.
inline constexpr const char* EnvelopeProperty = "Envelope";
/// Two groups of one name.
inline constexpr const char* DuplicateGroup = "More than one sound group is named {0}; the first is used.";
/// A group name nobody carries.
inline constexpr const char* MissingGroup = "No sound group is named {0}.";
/// A voice asked to play while it cannot.
inline constexpr const char* VoiceCannotPlay = "The voice cannot play: its object, component or source is off.";
/// A clip trimmed to nothing.
inline constexpr const char* ClipTrimmedAway = "The clip {0} is trimmed to nothing and does not sound.";
/// Fades longer than the clip.
inline constexpr const char* FadesTooLong = "The fades of clip {0} are longer than the clip.";
/// An action sound name that plays nothing.
inline constexpr const char* SilentSoundName = "Silent";
/// One sound name registered twice on one actor: the name, then the actor's object name.
inline constexpr const char* SoundRegisteredTwice = "The sound {0} is registered twice on {1}; the later one plays.";

/// The slope slide effect's physic-material key and its slide sound.
inline constexpr const char* SlideMaterialKey = "SlopeSlide";
inline constexpr const char* SlideSound = "slide";

} // namespace skarvel::AudioTexts
