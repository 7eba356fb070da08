#pragma once
// Named sounds for an object outside the actor framework: the sound definitions on
// the owner's object and its direct children, each under its whole Names text, and
// the voices each has started that have not ended yet. Held by shared_ptr, so the
// voices' ended handlers can hold it weakly.

#include <memory>
#include <string>
#include <vector>

#include "audio/sounds/SoundDefinition.h"
#include "audio/voices/IVoice.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace skarvel {

class ObjectSoundPlayer : public std::enable_shared_from_this<ObjectSoundPlayer> {
public:
    using SoundTable = engine::Dictionary<std::string, engine::Ref<SoundDefinition>, engine::OrdinalIgnoreCaseHash,
                                          engine::OrdinalIgnoreCaseEqual>;

    explicit ObjectSoundPlayer(engine::Ref<engine::Component> owner) : Owner(std::move(owner)) {}

    const engine::Ref<engine::Component> Owner;

    /// The definition registered under name; none, with a warning, when there is none.
    engine::Ref<SoundDefinition> Find(const std::string& name);
    bool Has(const std::string& name);
    std::vector<std::string> Names();
    /// Plays the named sound on the owner; none when it is missing, picks no clip or its limit refuses.
    engine::Ref<IVoice> Play(const std::string& name);
    bool IsPlaying(const engine::Ref<SoundDefinition>& definition) const;
    /// False for a name that is not registered.
    bool IsPlaying(const std::string& name);
    /// Asks each voice of the definition to stop its sound, not immediately.
    void Stop(const engine::Ref<SoundDefinition>& definition);
    void Stop(const std::string& name);
    void StopAll();

private:
    const SoundTable& Sounds();
    void Register(const engine::Ref<engine::GameObject>& object);
    std::vector<engine::Ref<IVoice>>* VoicesOf(const engine::Ref<SoundDefinition>& definition);
    const std::vector<engine::Ref<IVoice>>* VoicesOf(const engine::Ref<SoundDefinition>& definition) const;
    void Forget(const engine::Ref<SoundDefinition>& definition, const engine::Ref<IVoice>& voice);

    SoundTable sounds_;
    bool built_ = false;
    // By definition, in the order they first played.
    std::vector<std::pair<engine::Ref<SoundDefinition>, std::vector<engine::Ref<IVoice>>>> voices_;
};

} // namespace skarvel
