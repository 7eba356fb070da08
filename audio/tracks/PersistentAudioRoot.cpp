/*
 * Keeps one component as the shared instance and moves its object under the persistent root when
 * there is one. The instance lives in a file static with a registered reset, so it can be cleared
 * apart from any scene.
 */
#include "audio/tracks/PersistentAudioRoot.h"

#include "core/objects/ObjectRoots.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

using engine::Ref;

namespace {
Ref<PersistentAudioRoot> persistentAudioRootInstance;
[[maybe_unused]] const bool persistentAudioRootInstanceReset = engine::StaticState::Register(
    "PersistentAudioRoot.Instance", [] { persistentAudioRootInstance = {}; }, [] { return persistentAudioRootInstance.IsEmpty(); });
} // namespace

Ref<PersistentAudioRoot> PersistentAudioRoot::Instance() { return persistentAudioRootInstance ? persistentAudioRootInstance : Ref<PersistentAudioRoot>(); }

void PersistentAudioRoot::Awake() {
    // The early return keeps a duplicate from replacing the instance; its whole object goes, with
    // anything else on it.
    if (persistentAudioRootInstance) {
        engine::Object::Destroy(gameObject());
        return;
    }
    persistentAudioRootInstance = Ref<PersistentAudioRoot>(this);
    if (auto root = ObjectRoots::PersistentRoot()) transform()->SetParent(root->transform(), false);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::PersistentAudioRoot>("skarvel.PersistentAudioRoot").Base<engine::MonoBehaviour>();
}
