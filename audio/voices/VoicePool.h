#pragma once
// Hands out voices per template and takes them back, first in first out. Releases are
// filed at the pool's next frame, so a voice that ends during a frame is not handed
// out again within it. The pool belongs to the scene.

#include <deque>
#include <unordered_map>

#include "audio/voices/VoiceBase.h"
#include "engine/collections/Dictionary.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class VoicePool : public engine::MonoBehaviour {
public:
    /// The voice of sounds that name no template; made on first need.
    engine::Ref<VoiceBase> DefaultTemplate;
    /// Voices ready for reuse, by template.
    std::unordered_map<engine::Ref<VoiceBase>, std::deque<engine::Ref<VoiceBase>>> FreeVoices;
    /// Voices handed back this frame, with their templates.
    engine::Dictionary<engine::Ref<VoiceBase>, engine::Ref<VoiceBase>> PendingReleases;

    /// The stored pool while it lives, else the scene's first, else a new one.
    static engine::Ref<VoicePool> Instance();
    /// The stored pool, without finding or creating one.
    static engine::Ref<VoicePool> Existing();

    /// A free voice of the template (none: the default), else a clone; active, at the scene root.
    engine::Ref<IVoice> Acquire(engine::Ref<VoiceBase> voiceTemplate);
    /// The same, placed at the origin of parent keeping its world rotation and scale, in one move.
    engine::Ref<IVoice> Acquire(engine::Ref<VoiceBase> voiceTemplate, const engine::Ref<engine::Transform>& parent);
    /// Hands a voice back; it is filed at the next frame.
    void Release(engine::Ref<VoiceBase> voiceTemplate, const engine::Ref<IVoice>& voice);

    void Awake() override;
    /// Files this frame's releases.
    void Update() override;

private:
    engine::Ref<VoiceBase> DefaultVoice();
};

} // namespace skarvel
