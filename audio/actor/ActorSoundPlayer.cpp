/*
 * Plays an actor's sounds by name and tracks the voices that sound them. Sounds maps names to
 * settings, and the name-based methods differ in which candidate names they build and in what
 * order; a name that is found leads to Play. Play borrows a voice, lists it in Voices under its
 * settings and leaves an ended handler on it, which removes it from the list and gives it back.
 * Stop, IsPlaying and DetachVoice work from those lists, so each voice must enter and leave them
 * in step with its playing.
 */
#include "audio/actor/ActorSoundPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "audio/AudioTexts.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/voices/VoiceBase.h"
#include "core/log/Log.h"
#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

using engine::Ref;
using SettingsPtr = std::shared_ptr<SoundSettings>;

// ---- the table ---------------------------------------------------------------

void ActorSoundPlayer::Register(const std::string& name, const SettingsPtr& settings) {
    // Checked before the entry is replaced, as afterwards the name would always be present. The
    // actor may be gone by now, in which case the warning carries an empty object name.
    if (Sounds.ContainsKey(name)) {
        const ActorRoot* actor = Actor.Get();
        LOG_WARN(std::static_pointer_cast<ActorSoundPlayer>(shared_from_this()), AudioTexts::SoundRegisteredTwice, name,
                 actor && actor->IsAlive() ? actor->gameObject()->name() : std::string());
    }
    Sounds.Set(name, settings);
}

void ActorSoundPlayer::Unregister(const std::string& name) { Sounds.Remove(name); }

void ActorSoundPlayer::RegisterAll(const Names& names, const SettingsPtr& settings) {
    for (const std::string& name : names) Register(name, settings);
}

void ActorSoundPlayer::UnregisterAll(const Names& names) {
    for (const std::string& name : names) Unregister(name);
}

// ---- playing -------------------------------------------------------------------

SettingsPtr ActorSoundPlayer::Play(const SettingsPtr& settings) {
    // Returns the settings when a voice really started, and null when nothing sounds.
    if (!settings || !Actor) return nullptr;
    // The pick comes before the overlap rule: a refused play still advances the clip order.
    auto picker = settings->PickClip();
    if (!picker) return nullptr;
    // Mode 0 lets plays overlap, mode 1 stops the voices already playing these settings before the
    // new one starts, and any other mode refuses the new play while one is listed.
    if (settings->LimitMode != 0 && IsPlaying(settings)) {
        if (settings->LimitMode != 1) return nullptr;
        Stop(settings);
    }
    // Kept in a local that the handler captures, so the voice is released under the template it
    // was acquired with even if the settings change meanwhile.
    const Ref<VoiceBase> voiceTemplate = settings->Template;
    const Ref<IVoice> voice = SoundDefinition::AcquireVoice(Actor, voiceTemplate);
    if (!Voices.ContainsKey(settings)) Voices.Add(settings, {});
    Voices[settings].push_back(voice);
    // Owned by the voice, not the player: a voice that outlives its actor still goes back to the pool.
    const std::weak_ptr<ActorSoundPlayer> player = std::static_pointer_cast<ActorSoundPlayer>(shared_from_this());
    // A weak pointer keeps the handler from holding the player alive. If the player is gone there
    // is no list to update, and only the release remains.
    const auto onEnded = VoiceEndedHandler::FromLambda(
        voice->Component(), [player, settings, voiceTemplate, voice](const engine::Box&,
                                                                     const std::shared_ptr<VoiceEndedEventArgs>&) {
            if (auto alive = player.lock()) alive->Forget(settings, voice);
            SoundDefinition::ReleaseVoice(voiceTemplate, voice);
        });
    voice->add_Ended(onEnded);
    voice->Play(settings, picker, 1.0f, 1.0f);
    if (!voice->IsPlaying()) {
        // It could not start (the actor is inactive) and so would never end: kept, it would
        // count as playing for good and never go back to the pool.
        voice->remove_Ended(onEnded);
        // With the handler removed, its two steps are done by hand here.
        Forget(settings, voice);
        SoundDefinition::ReleaseVoice(voiceTemplate, voice);
        return nullptr;
    }
    return settings;
}

// True means that the name is registered, not that it sounded: played is null when Play refused
// it.
bool ActorSoundPlayer::TryPlayRegistered(const std::string& name, SettingsPtr& played) {
    SettingsPtr settings;
    if (!Sounds.TryGetValue(name, settings)) return false;
    played = Play(settings);
    return true;
}

SettingsPtr ActorSoundPlayer::PlayFirst(const std::string& name, const Names& fallbacks) {
    SettingsPtr played;
    // The first registered name settles the search. If "hit" is registered but refused by its
    // limit mode, the result is null and a fallback "thud" is not tried.
    if (TryPlayRegistered(name, played)) return played;
    for (const std::string& fallback : fallbacks)
        if (TryPlayRegistered(fallback, played)) return played;
    return nullptr;
}

SettingsPtr ActorSoundPlayer::PlayPrefixed(const std::string& name, const std::string& firstPrefix,
                                           const Names& prefixes) {
    // This looks at the result instead of the registration, so a prefixed name that is registered
    // but refused does move on to the next prefix.
    if (auto played = PlayFirst(firstPrefix + name)) return played;
    for (const std::string& prefix : prefixes)
        if (auto played = PlayFirst(prefix + name)) return played;
    return nullptr;
}

SettingsPtr ActorSoundPlayer::PlayVariant(const std::string& name, const Names& suffixes) {
    if (suffixes.empty()) return PlayFirst(name);
    // The subsets are counted in the bits of a uint32_t, where a shift by 32 would be undefined;
    // 31 suffixes are the most that fit.
    if (suffixes.size() >= 32) throw std::out_of_range("suffixes");
    // Every subset of the suffixes, in list order, from all of them down to none. The name is
    // built in a kept buffer: footsteps ask for variants every few frames.
    std::string& candidate = variantName_;
    // Bit i of k stands for suffix i. For "step" with {"Wet", "Run"}, k runs 3, 2, 1, 0 and tries
    // "stepWetRun", "stepRun", "stepWet" and "step", so a later suffix outranks an earlier one.
    // The loop ends from inside at 0, since an unsigned k would wrap. Each added suffix doubles
    // the lookups.
    for (uint32_t k = (uint32_t{1} << suffixes.size()) - 1;; --k) {
        candidate = name;
        for (size_t i = 0; i < suffixes.size(); ++i)
            if (k & (uint32_t{1} << i)) candidate += suffixes[i];
        SettingsPtr played;
        if (TryPlayRegistered(candidate, played)) return played;
        if (k == 0) return nullptr;
    }
}

SettingsPtr ActorSoundPlayer::PlayAnyVariant(const Names& names, const Names& suffixes) {
    // All variants of one name, down to the bare one, come before the next name's, so an early
    // name without suffixes beats a later name with them.
    for (const std::string& name : names)
        if (auto played = PlayVariant(name, suffixes)) return played;
    return nullptr;
}

SettingsPtr ActorSoundPlayer::PlayVariantWithPrefixes(const std::string& name, const Names& prefixes,
                                                      const Names& suffixes) {
    // The name without a prefix is not tried by itself; an empty prefix list gives null.
    for (const std::string& prefix : prefixes)
        if (auto played = PlayVariant(prefix + name, suffixes)) return played;
    return nullptr;
}

// ---- action sounds ----------------------------------------------------------------

SettingsPtr ActorSoundPlayer::PlayDescriptorSimple(const ActionSound& action, const Names& fallbacks) {
    // Tested first because the silent name is not empty and would otherwise be looked up like a
    // sound. An explicit SoundName then replaces both Name and the fallbacks.
    if (IsNoneName(action)) return nullptr;
    if (action.SoundName.empty()) return PlayFirst(action.Name, fallbacks);
    return PlayFirst(action.SoundName);
}

SettingsPtr ActorSoundPlayer::PlayDescriptorPrefixed(const std::string& name, const ActionSound& action,
                                                     const Names& prefixes) {
    if (IsNoneName(action)) return nullptr;
    // Here the action's text is the prefix. For name "Hit", action Name "Sword" and prefixes
    // {"Any"}, it tries "SwordHit" and then "AnyHit"; a SoundName "Axe" tries "AxeHit" without the
    // prefixes.
    if (action.SoundName.empty()) return PlayPrefixed(name, action.Name, prefixes);
    return PlayPrefixed(name, action.SoundName);
}

SettingsPtr ActorSoundPlayer::PlayDescriptor(const ActionSound& action, const Names& suffixes) {
    if (IsNoneName(action)) return nullptr;
    return PlayVariant(action.SoundName.empty() ? action.Name : action.SoundName, suffixes);
}

SettingsPtr ActorSoundPlayer::PlayDescriptorWithPrefixes(const std::string& name, const ActionSound& action,
                                                         const Names& fallbackPrefixes, const Names& suffixes) {
    if (IsNoneName(action)) return nullptr;
    if (!action.SoundName.empty()) return PlayVariantWithPrefixes(name, {action.SoundName}, suffixes);
    // The action's own name goes in front, so all its variants are tried before those of the
    // fallback prefixes.
    Names prefixes{action.Name};
    prefixes.insert(prefixes.end(), fallbackPrefixes.begin(), fallbackPrefixes.end());
    return PlayVariantWithPrefixes(name, prefixes, suffixes);
}

bool ActorSoundPlayer::IsNoneName(const ActionSound& action) { return IsSilentName(action.SoundName); }

bool ActorSoundPlayer::IsSilentName(std::string_view name) {
    return StringUtil::EqualsIgnoreCase(name, std::string_view(AudioTexts::SilentSoundName));
}

std::string ActorSoundPlayer::SoundNameOf(const ActionSound& action) {
    // A silent action gives an empty string, the same result as an action with neither name set.
    if (IsNoneName(action)) return {};
    return action.SoundName.empty() ? action.Name : action.SoundName;
}

// ---- the voices -------------------------------------------------------------------

void ActorSoundPlayer::Stop(const SettingsPtr& settings) {
    VoiceList voices;
    if (!settings || !Voices.TryGetValue(settings, voices)) return;
    // A copy: a voice that stops at once leaves the list while this walks it.
    for (const Ref<IVoice>& voice : voices)
        if (voice) voice->StopIfPlaying(settings, false);
}

bool ActorSoundPlayer::IsPlaying(const SettingsPtr& settings) const {
    // Forget leaves an emptied list under its key, so the key alone does not prove that anything
    // plays.
    return settings && Voices.ContainsKey(settings) && !Voices[settings].empty();
}

void ActorSoundPlayer::StopContinuous(const Request& request) {
    // The request's sound is a box that may hold another type, so the type is tested before the
    // cast. Sounds that are not continuous are left to play out.
    if (!request.Sound.Is<SoundSettings>()) return;
    const auto settings = request.Sound.As<SettingsPtr>();
    if (settings && settings->Continuous) Stop(settings);
}

void ActorSoundPlayer::DetachVoice(const SettingsPtr& settings) {
    if (!settings || !Voices.ContainsKey(settings)) return;
    const VoiceList& voices = Voices[settings];
    // Voices are appended as they start, so the back is the newest one; older voices of the same
    // settings keep their parent.
    if (voices.empty() || !voices.back()) return;
    // Only moved, not the voice's own Detach: that could stop it.
    voices.back()->Component()->transform()->SetParent(nullptr, true);
}

void ActorSoundPlayer::Forget(const SettingsPtr& settings, const Ref<IVoice>& voice) {
    if (!Voices.ContainsKey(settings)) return;
    // Taken by reference, so the erase changes the stored list. A voice that is no longer listed
    // is ignored, which makes a repeated call harmless.
    VoiceList& voices = Voices[settings];
    if (auto found = std::find(voices.begin(), voices.end(), voice); found != voices.end()) voices.erase(found);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorSoundPlayer;
    engine::Registration::Class<ActorSoundPlayer>("skarvel.ActorSoundPlayer")
        .Base<skarvel::ActorModule>()
        .Method("Stop", &ActorSoundPlayer::Stop)
        .Method("IsPlaying", &ActorSoundPlayer::IsPlaying)
        .Method("DetachVoice", &ActorSoundPlayer::DetachVoice)
        .Constructor<>();
}
