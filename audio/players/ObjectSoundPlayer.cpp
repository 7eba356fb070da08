/*
 * Finds sound definitions by name and plays them through voices taken from the definition's voice
 * pool. Lookups by name go through Sounds(), which fills the table on first use. Play files each
 * new voice under its definition in voices_, and an ended handler takes it off again. IsPlaying,
 * the play limit and the stops read those lists, so a definition counts as playing until its
 * voices have reported their end, not merely until they were asked to stop.
 */
#include "audio/players/ObjectSoundPlayer.h"

#include <algorithm>

#include "audio/CaptureTexts.h"
#include "audio/voices/VoiceBase.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/lang/Format.h"

namespace skarvel {

using engine::Ref;

const ObjectSoundPlayer::SoundTable& ObjectSoundPlayer::Sounds() {
    // Built on first use, then kept: definitions added or enabled later are not picked up. While
    // the owner is none the table is returned as it stands and built_ stays false.
    if (built_ || !Owner) return sounds_;
    built_ = true;
    const Ref<engine::GameObject> object = Owner->gameObject();
    Register(object);
    const Ref<engine::Transform> transform = object->transform();
    // One level only, grandchildren are not searched. The owner's object was registered first, so
    // a child's definition of the same name comes after it.
    for (int32_t i = 0, n = transform->childCount(); i < n; ++i) Register(transform->GetChild(i)->gameObject());
    return sounds_;
}

void ObjectSoundPlayer::Register(const Ref<engine::GameObject>& object) {
    for (const Ref<SoundDefinition>& definition : object->GetComponents<SoundDefinition>()) {
        // Judged once, at build time: a definition disabled or inactive at this moment stays
        // unknown to this player.
        if (!definition->enabled() || !object->activeInHierarchy() || definition->Names.empty()) continue;
        if (sounds_.ContainsKey(definition->Names))
            LOG_WARN(Owner, CaptureTexts::DuplicateObjectSound, definition->Names, object->name());
        // A repeated name is warned about but still set, so the later definition takes the name.
        sounds_.Set(definition->Names, definition);
    }
}

Ref<SoundDefinition> ObjectSoundPlayer::Find(const std::string& name) {
    Ref<SoundDefinition> found;
    if (Sounds().TryGetValue(name, found)) return found;
    LOG_WARN(Owner, CaptureTexts::MissingObjectSound, name, Owner ? Owner->gameObject()->name() : std::string());
    return {};
}

bool ObjectSoundPlayer::Has(const std::string& name) { return Sounds().ContainsKey(name); }

std::vector<std::string> ObjectSoundPlayer::Names() {
    std::vector<std::string> names;
    for (const std::string& key : Sounds().Keys()) names.push_back(key);
    return names;
}

Ref<IVoice> ObjectSoundPlayer::Play(const std::string& name) {
    const Ref<SoundDefinition> definition = Find(name);
    if (!definition) return {};
    const std::shared_ptr<SoundSettings> settings = definition->Settings;
    // The pick comes before the overlap test, so a refused play still advances the order.
    auto picker = settings->PickClip();
    if (!picker) return {};
    // LimitMode matters only while the definition has a voice listed: 0 lets sounds overlap, 1
    // asks the running voices to stop and plays anyway, and other values refuse the new play.
    if (settings->LimitMode != 0 && IsPlaying(definition)) {
        if (settings->LimitMode != 1) return {};
        Stop(definition);
    }
    const Ref<VoiceBase> voiceTemplate = settings->Template;
    Ref<IVoice> voice = SoundDefinition::AcquireVoice(Owner, voiceTemplate);
    // The entry is looked up again after this line, because emplace_back may move the elements and
    // leave an earlier pointer dangling.
    if (!VoicesOf(definition)) voices_.emplace_back(definition, std::vector<Ref<IVoice>>{});
    VoicesOf(definition)->push_back(voice);
    const Ref<VoiceBase> component = voice.As<VoiceBase>();
    // The pool gets its voice back even when this player is gone.
    voice->add_Ended(VoiceEndedHandler::FromLambda(component, [voiceTemplate, component](const engine::Box&, const std::shared_ptr<VoiceEndedEventArgs>&) {
        SoundDefinition::ReleaseVoice(voiceTemplate, component);
    }));
    // Bound weakly to this player, which must therefore be held by a shared_ptr. Both handlers are
    // added before Play, so a voice that ends at once is still released and forgotten.
    voice->add_Ended(VoiceEndedHandler::FromLambda(
        weak_from_this(), [this, definition, voice](const engine::Box&, const std::shared_ptr<VoiceEndedEventArgs>&) {
            Forget(definition, voice);
        }));
    voice->set_Name(engine::Format(CaptureTexts::ObjectVoiceName, Owner->gameObject()->name(), name));
    voice->Play(settings, picker, 1.0f, 1.0f);
    return voice;
}

// A linear search. The pointer holds only until voices_ gains another entry.
std::vector<Ref<IVoice>>* ObjectSoundPlayer::VoicesOf(const Ref<SoundDefinition>& definition) {
    for (auto& [key, list] : voices_)
        if (key == definition) return &list;
    return nullptr;
}

const std::vector<Ref<IVoice>>* ObjectSoundPlayer::VoicesOf(const Ref<SoundDefinition>& definition) const {
    return const_cast<ObjectSoundPlayer*>(this)->VoicesOf(definition);
}

void ObjectSoundPlayer::Forget(const Ref<SoundDefinition>& definition, const Ref<IVoice>& voice) {
    // The entry stays when its list becomes empty, which is why IsPlaying tests for an empty list
    // too.
    if (auto* list = VoicesOf(definition)) std::erase(*list, voice);
}

bool ObjectSoundPlayer::IsPlaying(const Ref<SoundDefinition>& definition) const {
    const auto* list = VoicesOf(definition);
    return list && !list->empty();
}

bool ObjectSoundPlayer::IsPlaying(const std::string& name) {
    Ref<SoundDefinition> definition;
    // Unlike Find, an unknown name gives no warning here.
    return Sounds().TryGetValue(name, definition) && IsPlaying(definition);
}

void ObjectSoundPlayer::Stop(const Ref<SoundDefinition>& definition) {
    const auto* list = VoicesOf(definition);
    if (!list) return;
    // A copy: a stop that ends a voice at once takes it off the list.
    const std::vector<Ref<IVoice>> voices = *list;
    for (const Ref<IVoice>& voice : voices)
        if (voice) voice->StopIfPlaying(definition->Settings, false);
}

void ObjectSoundPlayer::Stop(const std::string& name) {
    Ref<SoundDefinition> definition;
    if (Sounds().TryGetValue(name, definition)) Stop(definition);
}

void ObjectSoundPlayer::StopAll() {
    // Collected first, since ended handlers run by a stop may play another sound and grow voices_
    // during the loop.
    std::vector<Ref<SoundDefinition>> definitions;
    for (const auto& [definition, list] : voices_) definitions.push_back(definition);
    for (const Ref<SoundDefinition>& definition : definitions) Stop(definition);
}

} // namespace skarvel
