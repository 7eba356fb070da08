#include "audio/tracks/PersistentAudioRoot.h"

#include "core/objects/ObjectRoots.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

using engine::Ref;

namespace {
Ref<PersistentAudioRoot> instance;
[[maybe_unused]] const bool instanceReset = engine::StaticState::Register(
    "PersistentAudioRoot.Instance", [] { instance = {}; }, [] { return instance.IsEmpty(); });
} // namespace

Ref<PersistentAudioRoot> PersistentAudioRoot::Instance() { return instance ? instance : Ref<PersistentAudioRoot>(); }

void PersistentAudioRoot::Awake() {
    if (instance) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = Ref<PersistentAudioRoot>(this);
    if (auto root = ObjectRoots::PersistentRoot()) transform()->SetParent(root->transform(), false);
}

} // namespace skarvel

RTTR_REGISTRATION {
    engine::Registration::Class<skarvel::PersistentAudioRoot>("skarvel.PersistentAudioRoot").Base<engine::MonoBehaviour>();
}
