/*
 * Plays, stops and queries sounds on scene objects, with the voices parented directly under the
 * target. A name is first resolved to a shared settings object, and from there on that object
 * identifies the sound. A play checks the overlap rule, picks a clip, takes a pooled voice and
 * hooks its end so that it goes back to the pool. No list of running voices is kept here: stopping
 * and the playing test scan the target's direct children, so a voice moved elsewhere in the
 * hierarchy is no longer found.
 */
#include "audio/sounds/SoundDefinition.h"

#include "audio/AudioTexts.h"
#include "audio/voices/VoiceBase.h"
#include "audio/voices/VoicePool.h"
#include "core/text/StringUtil.h"
#include "engine/lang/Format.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

namespace {
// The overlap rule; false when the sound must not play.
bool PassesLimit(const Ref<engine::Component>& target, const std::shared_ptr<SoundSettings>& settings) {
    if (settings->LimitMode == 0 || !SoundDefinition::IsPlayingOn(target, settings)) return true;
    if (settings->LimitMode != 1) return false;
    // Not immediate: a fading voice plays out beside the new one.
    SoundDefinition::StopOn(target, settings);
    return true;
}
} // namespace

Ref<IVoice> SoundDefinition::Play(const Ref<engine::Component>& target, const std::string& name, float volumeScale,
                                  float pitchScale) {
    auto settings = Find(target, name);
    return settings ? PlaySettings(target, settings, volumeScale, pitchScale) : Ref<IVoice>();
}

Ref<IVoice> SoundDefinition::PlaySettings(const Ref<engine::Component>& target,
                                          const std::shared_ptr<SoundSettings>& settings, float volumeScale,
                                          float pitchScale) {
    // The null tests must come first because the overlap rule reads settings. A play refused here
    // has not touched the picker, so the clip order stays where it was.
    if (!target || !settings || !PassesLimit(target, settings)) return {};
    // The pick comes before a voice is taken: a refused play still advances the clip order.
    auto picker = settings->PickClip();
    if (!picker) return {};
    const Ref<VoiceBase> voiceTemplate = settings->Template;
    Ref<IVoice> voice = AcquireVoice(target, voiceTemplate);
    voice->Play(settings, picker, volumeScale, pitchScale);
    const Ref<VoiceBase> owner = voice.As<VoiceBase>();
    // Records the template used for the acquire on the voice itself, as settings->Template may be
    // changed while the voice plays.
    owner->PoolTemplate = voiceTemplate;
    voice->add_Ended(VoiceEndedHandler::Bind<&VoiceBase::ReturnToPool>(owner));
    return voice;
}

// The name is looked up again, and the lookup passes over disabled or inactive definitions, so a
// sound whose definition was switched off after it started is not stopped by name; StopOn with the
// settings still reaches it.
void SoundDefinition::Stop(const Ref<engine::Component>& target, const std::string& name) {
    if (auto settings = Find(target, name)) StopOn(target, settings);
}

void SoundDefinition::StopOn(const Ref<engine::Component>& target, const std::shared_ptr<SoundSettings>& settings) {
    if (!target) return;
    const Ref<engine::Transform> transform = target->transform();
    for (int32_t i = 0; i < transform->childCount(); ++i)
        if (auto voice = transform->GetChild(i)->GetComponent<VoiceBase>()) voice->StopIfPlaying(settings, false);
}

bool SoundDefinition::IsPlaying(const Ref<engine::Component>& target, const std::string& name) {
    auto settings = Find(target, name);
    return settings && IsPlayingOn(target, settings);
}

bool SoundDefinition::IsPlayingOn(const Ref<engine::Component>& target, const std::shared_ptr<SoundSettings>& settings) {
    if (!target) return false;
    const Ref<engine::Transform> transform = target->transform();
    for (int32_t i = 0, n = transform->childCount(); i < n; ++i)
        if (auto voice = transform->GetChild(i)->GetComponent<VoiceBase>(); voice && voice->IsPlaying(settings))
            return true;
    return false;
}

Ref<IVoice> SoundDefinition::AcquireVoice(const Ref<engine::Component>& target, const Ref<VoiceBase>& voiceTemplate) {
    Ref<IVoice> voice = VoicePool::Instance()->Acquire(voiceTemplate, target->transform());
    voice->set_Name(engine::Format(AudioTexts::VoiceName, target->gameObject()->name()));
    return voice;
}

void SoundDefinition::ReleaseVoice(const Ref<VoiceBase>& voiceTemplate, const Ref<IVoice>& voice) {
    if (auto pool = VoicePool::Existing()) pool->Release(voiceTemplate, voice);
}

Ref<IVoice> SoundDefinition::PlayAtPoint(const Ref<engine::Component>& owner, const engine::Vector3& position,
                                         float volumeScale, float pitchScale) {
    if (!owner || !PassesLimit(owner, Settings)) return {};
    Ref<IVoice> voice = PlaySettings(owner, Settings, volumeScale, pitchScale);
    if (!voice) return voice;
    // PlaySettings leaves the voice at the owner's origin, so the position is set afterwards. The
    // voice stays a child of the owner, which is what lets StopOn and IsPlayingOn find it.
    voice->SetPosition(position);
    if (!Names.empty()) voice->set_Name(engine::Format(AudioTexts::PointVoiceName, Names, owner->gameObject()->name()));
    return voice;
}

// The component is its own target, so the voice goes under this object, where StopHere looks for
// it.
Ref<IVoice> SoundDefinition::PlayHere(float volumeScale, float pitchScale) {
    return PlayAtPoint(Ref<SoundDefinition>(this), transform()->position(), volumeScale, pitchScale);
}

void SoundDefinition::StopHere() { StopOn(Ref<SoundDefinition>(this), Settings); }

void SoundDefinition::StopOnTarget(const Ref<engine::Component>& target) { StopOn(target, Settings); }

void SoundDefinition::Start() {
    if (PlayOnStart) PlayHere(1.0f, 1.0f);
}

std::shared_ptr<SoundSettings> SoundDefinition::Find(const Ref<engine::Component>& target, const std::string& name) {
    if (!target) return nullptr;
    const Ref<engine::Transform> transform = target->transform();
    if (auto found = FindOnTransform(transform, name)) return found;
    for (int32_t i = 0, n = transform->childCount(); i < n; ++i)
        if (auto found = FindOnTransform(transform->GetChild(i), name)) return found;
    return nullptr;
}

std::shared_ptr<SoundSettings> SoundDefinition::FindOnTransform(const Ref<engine::Transform>& transform,
                                                                const std::string& name) {
    // With two definitions of the same name on an object, the first one GetComponents returns
    // answers; if that one is disabled, the second does.
    for (const Ref<SoundDefinition>& definition : transform->gameObject()->GetComponents<SoundDefinition>()) {
        if (!definition->enabled() || !definition->gameObject()->activeInHierarchy()) continue;
        for (const std::string& candidate : definition->NameList())
            if (StringUtil::EqualsIgnoreCase(candidate, name)) return definition->Settings;
    }
    return nullptr;
}

const std::vector<std::string>& SoundDefinition::NameList() {
    // The optional tells names not yet split from names that split into nothing, so an empty list
    // is also built just once. The returned reference points into this component and must not
    // outlive it.
    if (!nameList_) nameList_ = ObjectTags::SplitTags(Names);
    return *nameList_;
}

} // namespace skarvel

// nameList_ stays unregistered because it is derived from Names on first use.
ENGINE_REGISTRATION {
    using skarvel::SoundDefinition;
    engine::Registration::Class<SoundDefinition>("skarvel.SoundDefinition")
        .Base<engine::MonoBehaviour>()
        .Field("Names", &SoundDefinition::Names)
        .Field("Settings", &SoundDefinition::Settings)
        .Field("PlayOnStart", &SoundDefinition::PlayOnStart);
}
