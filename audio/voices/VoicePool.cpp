/*
 * Lends voices out and collects them again in two stages. Acquire takes the oldest free voice of a
 * template or clones the template, and Release only notes the voice in PendingReleases. Update
 * then puts the noted voices to sleep under the pool and moves them to FreeVoices, where Acquire
 * can find them.
 */
#include "audio/voices/VoicePool.h"

#include "audio/AudioTexts.h"
#include "audio/voices/SoundVoice.h"
#include "core/log/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "framework/objects/SceneService.h"

namespace skarvel {

using engine::Ref;

namespace {
Ref<VoicePool> voicePoolInstance;
[[maybe_unused]] const bool voicePoolInstanceReset = engine::StaticState::Register(
    "VoicePool.Instance", [] { voicePoolInstance = {}; }, [] { return voicePoolInstance.IsEmpty(); });
} // namespace

Ref<VoicePool> VoicePool::Instance() {
    // Not persistent: after a scene load the next acquisition finds or makes a new pool.
    return FindOrCreateService(voicePoolInstance, AudioTexts::PoolName, {});
}

Ref<VoicePool> VoicePool::Existing() { return voicePoolInstance; }

Ref<VoiceBase> VoicePool::DefaultVoice() {
    // Made again if the stored template no longer tests as live. It is a child of the pool, so it
    // shares the pool's lifetime in the scene.
    if (!DefaultTemplate) {
        auto object = engine::GameObject::Create(AudioTexts::DefaultTemplateName);
        object->transform()->SetParent(transform(), false);
        object->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
        DefaultTemplate = object->AddComponent<SoundVoice>();
    }
    return DefaultTemplate;
}

Ref<IVoice> VoicePool::Acquire(Ref<VoiceBase> voiceTemplate) { return Acquire(std::move(voiceTemplate), nullptr); }

Ref<IVoice> VoicePool::Acquire(Ref<VoiceBase> voiceTemplate, const Ref<engine::Transform>& parent) {
    if (!voiceTemplate) voiceTemplate = DefaultVoice();
    Ref<VoiceBase> voice;
    if (auto queue = FreeVoices.find(voiceTemplate); queue != FreeVoices.end()) {
        // A pooled voice may have been destroyed while it waited; such entries are dropped until a
        // live one turns up or the queue runs dry.
        while (!voice && !queue->second.empty()) {
            voice = queue->second.front();
            queue->second.pop_front();
        }
    }
    if (!voice) voice = voiceTemplate->Clone().As<VoiceBase>();
    if (parent) {
        // Woken where it lies and moved straight under the parent: by way of the scene root it
        // would be re-parented twice.
        voice->SetActive(true);
        voice->Attach(parent);
    } else {
        // A reused voice still hangs under the pool, so it is moved out before it wakes.
        voice->Attach(nullptr);
        voice->SetActive(true);
    }
    return voice;
}

void VoicePool::Release(Ref<VoiceBase> voiceTemplate, const Ref<IVoice>& voice) {
    if (!Ref<VoicePool>(this) || voice.IsEmpty()) return;
    if (!voiceTemplate) voiceTemplate = DefaultVoice();
    // Keyed by voice, so one handed back twice before the next Update is filed once, under the
    // template given last.
    PendingReleases.Set(voice.As<VoiceBase>(), voiceTemplate);
}

void VoicePool::Awake() {
    // The first live pool keeps the place; a later one does not displace it.
    if (!voicePoolInstance) voicePoolInstance = Ref<VoicePool>(this);
}

void VoicePool::Update() {
    if (PendingReleases.Count() == 0) return;
    for (const auto& entry : PendingReleases) {
        const Ref<VoiceBase>& voice = entry.Key;
        if (!voice) continue;
        // A disabled voice is not filed for reuse: it is logged and left where it is, neither put
        // to sleep nor moved.
        if (!voice->enabled()) {
            LOG_INFO(Ref<VoicePool>(this), AudioTexts::DisabledVoiceDropped, voice->name());
            continue;
        }
        voice->SetActive(false);
        voice->Attach(transform());
        // Added at the back and taken from the front: if A and then B are filed, A is lent out
        // first. The first voice of a template creates its queue here.
        FreeVoices[entry.Value].push_back(voice);
    }
    PendingReleases.Clear();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::VoicePool;
    engine::Registration::Class<VoicePool>("skarvel.VoicePool")
        .Base<engine::MonoBehaviour>()
        .Field("DefaultTemplate", &VoicePool::DefaultTemplate);
}
