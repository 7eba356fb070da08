#pragma once
// A named sound on a scene object. Callers find a sound by name on a target or one of
// its direct children and play it through a pooled voice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/sounds/SoundSettings.h"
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
