#pragma once
// The actor's table of named sounds. Sound components under the actor register their
// names here; the actor's states, actions and responses ask for a sound by name, with
// fallbacks, prefixes and suffixed variants, and get back the settings that played as
// the handle for stopping, testing and detaching it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/modules/ActorModule.h"
#include "audio/sounds/SoundSettings.h"
#include "audio/voices/IVoice.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/object/Ref.h"

namespace skarvel {

class Request;

/// What the player reads of an action: its command word and its sound name.
struct ActionSound {
    std::string Name;
    std::string SoundName;

    /// An action: its command word through Name() and its SoundName field.
    template <class Action>
    static ActionSound Of(const Action& action) {
        return ActionSound{action.Name(), action.SoundName};
    }
};

class ActorSoundPlayer : public ActorModule {
public:
    using Names = std::vector<std::string>;
    using VoiceList = std::vector<engine::Ref<IVoice>>;

    /// Registered sound names, letter case ignored.
    engine::Dictionary<std::string, std::shared_ptr<SoundSettings>, engine::OrdinalIgnoreCaseHash,
                       engine::OrdinalIgnoreCaseEqual>
        Sounds;
    /// Voices started here and not yet ended, per sound (by identity). A list stays once made.
    engine::Dictionary<std::shared_ptr<SoundSettings>, VoiceList> Voices;

    /// Stores the settings under the name; a name already held is replaced with a warning.
    void Register(const std::string& name, const std::shared_ptr<SoundSettings>& settings);
    void Unregister(const std::string& name);
    void RegisterAll(const Names& names, const std::shared_ptr<SoundSettings>& settings);
    void UnregisterAll(const Names& names);

    /// Plays one sound through a pooled voice under the actor; the settings, or none when
    /// no clip is chosen or the limit mode refuses.
    std::shared_ptr<SoundSettings> Play(const std::shared_ptr<SoundSettings>& settings);
    /// The first registered of name and the fallbacks, played; later names are not tried.
    std::shared_ptr<SoundSettings> PlayFirst(const std::string& name, const Names& fallbacks = {});
    /// first prefix + name, then each prefix + name, until one plays.
    std::shared_ptr<SoundSettings> PlayPrefixed(const std::string& name, const std::string& firstPrefix,
                                                const Names& prefixes = {});
    /// The first registered of name with every subset of the suffixes, the fullest first.
    std::shared_ptr<SoundSettings> PlayVariant(const std::string& name, const Names& suffixes);
    /// PlayVariant of each name until one plays.
    std::shared_ptr<SoundSettings> PlayAnyVariant(const Names& names, const Names& suffixes);
    /// PlayVariant of each prefix + name until one plays.
    std::shared_ptr<SoundSettings> PlayVariantWithPrefixes(const std::string& name, const Names& prefixes,
                                                           const Names& suffixes);

    /// The action's sound name, else its command word followed by the fallbacks.
    std::shared_ptr<SoundSettings> PlayDescriptorSimple(const ActionSound& action, const Names& fallbacks);
    /// sound name + name, else command word + name and each fallback prefix + name.
    std::shared_ptr<SoundSettings> PlayDescriptorPrefixed(const std::string& name, const ActionSound& action,
                                                          const Names& prefixes);
    /// Variants of the action's sound name, else of its command word.
    std::shared_ptr<SoundSettings> PlayDescriptor(const ActionSound& action, const Names& suffixes);
    /// Variants of sound name + name, else of command word + name and each fallback prefix + name.
    std::shared_ptr<SoundSettings> PlayDescriptorWithPrefixes(const std::string& name, const ActionSound& action,
                                                              const Names& fallbackPrefixes, const Names& suffixes);

    template <class Action>
    std::shared_ptr<SoundSettings> PlayDescriptorSimple(const Action& action, const Names& fallbacks) {
        return PlayDescriptorSimple(ActionSound::Of(action), fallbacks);
    }
    template <class Action>
    std::shared_ptr<SoundSettings> PlayDescriptorPrefixed(const std::string& name, const Action& action,
                                                          const Names& prefixes) {
        return PlayDescriptorPrefixed(name, ActionSound::Of(action), prefixes);
    }
    template <class Action>
    std::shared_ptr<SoundSettings> PlayDescriptor(const Action& action, const Names& suffixes) {
        return PlayDescriptor(ActionSound::Of(action), suffixes);
    }
    template <class Action>
    std::shared_ptr<SoundSettings> PlayDescriptorWithPrefixes(const std::string& name, const Action& action,
                                                              const Names& fallbackPrefixes, const Names& suffixes) {
        return PlayDescriptorWithPrefixes(name, ActionSound::Of(action), fallbackPrefixes, suffixes);
    }

    /// Asks every voice of the sound to stop, with the settings' fade-out.
    void Stop(const std::shared_ptr<SoundSettings>& settings);
    /// A voice of the sound started here is still playing.
    bool IsPlaying(const std::shared_ptr<SoundSettings>& settings) const;
    /// Stops the sound the request's action kept in its sound field when that sound is continuous.
    void StopContinuous(const Request& request);
    /// Moves the sound's last voice to the top of the scene where it stands; it plays on and
    /// still goes back to the pool when it ends.
    void DetachVoice(const std::shared_ptr<SoundSettings>& settings);

    /// The action's sound name is the silent name, letter case ignored.
    static bool IsNoneName(const ActionSound& action);
    /// The name (a sound or surface name) is the silent name, letter case ignored.
    static bool IsSilentName(std::string_view name);
    /// None for the silent name; else the sound name, or the command word when it is empty.
    static std::string SoundNameOf(const ActionSound& action);
    template <class Action>
    static bool IsNoneName(const Action& action) {
        return IsNoneName(ActionSound::Of(action));
    }
    template <class Action>
    static std::string SoundNameOf(const Action& action) {
        return SoundNameOf(ActionSound::Of(action));
    }

private:
    /// Plays the registered sound of the name; false when the name is not registered.
    bool TryPlayRegistered(const std::string& name, std::shared_ptr<SoundSettings>& played);
    /// Takes an ended voice out of its sound's list.
    void Forget(const std::shared_ptr<SoundSettings>& settings, const engine::Ref<IVoice>& voice);

    std::string variantName_;
};

} // namespace skarvel
