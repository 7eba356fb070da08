#include "audio/sounds/SoundDefinition.h"

#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Ref;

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
    for (const Ref<SoundDefinition>& definition : transform->gameObject()->GetComponents<SoundDefinition>()) {
        if (!definition->enabled() || !definition->gameObject()->activeInHierarchy()) continue;
        for (const std::string& candidate : definition->NameList())
            if (StringUtil::EqualsIgnoreCase(candidate, name)) return definition->Settings;
    }
    return nullptr;
}

const std::vector<std::string>& SoundDefinition::NameList() {
    if (!nameList_) nameList_ = ObjectTags::SplitTags(Names);
    return *nameList_;
}

} // namespace skarvel

RTTR_REGISTRATION {
    using skarvel::SoundDefinition;
    engine::Registration::Class<SoundDefinition>("skarvel.SoundDefinition")
        .Base<engine::MonoBehaviour>()
        .Field("Names", &SoundDefinition::Names)
        .Field("Settings", &SoundDefinition::Settings)
        .Field("PlayOnStart", &SoundDefinition::PlayOnStart);
}
