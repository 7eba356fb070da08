#pragma once
// A named sound on a scene object. Callers find a sound by name on a target or one of
// its direct children and play it through a pooled voice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/sounds/SoundSettings.h"
#include "audio/voices/IVoice.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class SoundDefinition : public engine::MonoBehaviour {
public:
    /// One or more names, separated as tag lists are.
    std::string Names;
    std::shared_ptr<SoundSettings> Settings = std::make_shared<SoundSettings>();
    /// Plays its own settings on its own object when the component starts.
    bool PlayOnStart = false;

    /// Finds the named sound on the target and plays it; none when not found or refused.
    static engine::Ref<IVoice> Play(const engine::Ref<engine::Component>& target, const std::string& name,
                                    float volumeScale = 1.0f, float pitchScale = 1.0f);
    /// The overlap rule, a clip pick and a pooled voice under the target that goes back when it ends.
    static engine::Ref<IVoice> PlaySettings(const engine::Ref<engine::Component>& target,
                                            const std::shared_ptr<SoundSettings>& settings, float volumeScale = 1.0f,
                                            float pitchScale = 1.0f);
    static void Stop(const engine::Ref<engine::Component>& target, const std::string& name);
    /// Asks the target's direct child voices of these settings to stop, with their fade-out.
    static void StopOn(const engine::Ref<engine::Component>& target, const std::shared_ptr<SoundSettings>& settings);
    static bool IsPlaying(const engine::Ref<engine::Component>& target, const std::string& name);
    /// A direct child voice of the target plays these settings.
    static bool IsPlayingOn(const engine::Ref<engine::Component>& target,
                            const std::shared_ptr<SoundSettings>& settings);
    /// A pooled voice of the template, named after the target and placed at its origin under it.
    static engine::Ref<IVoice> AcquireVoice(const engine::Ref<engine::Component>& target,
                                            const engine::Ref<VoiceBase>& voiceTemplate);
    /// Hands a voice back to the pool once one exists.
    static void ReleaseVoice(const engine::Ref<VoiceBase>& voiceTemplate, const engine::Ref<IVoice>& voice);

    /// This sound on the owner, moved to a world position.
    engine::Ref<IVoice> PlayAtPoint(const engine::Ref<engine::Component>& owner, const engine::Vector3& position,
                                    float volumeScale = 1.0f, float pitchScale = 1.0f);
    /// This sound where this component stands.
    engine::Ref<IVoice> PlayHere(float volumeScale = 1.0f, float pitchScale = 1.0f);
    void StopHere();
    void StopOnTarget(const engine::Ref<engine::Component>& target);

    void Start() override;

    /// The settings of the named sound on the target's object, else on its first direct child that has it.
    static std::shared_ptr<SoundSettings> Find(const engine::Ref<engine::Component>& target, const std::string& name);
    /// The settings of the first enabled, active definition on the object whose names hold the name (any case).
    static std::shared_ptr<SoundSettings> FindOnTransform(const engine::Ref<engine::Transform>& transform,
                                                          const std::string& name);

    /// Names split once; later changes to Names are not seen.
    const std::vector<std::string>& NameList();

private:
    std::optional<std::vector<std::string>> nameList_;
};

} // namespace skarvel
