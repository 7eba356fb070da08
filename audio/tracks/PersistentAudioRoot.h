#pragma once
// A parent for the track holder that survives scene loads; the first one to wake
// is kept, later ones remove their objects.

#include "engine/object/Ref.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class PersistentAudioRoot : public engine::MonoBehaviour {
public:
    /// The live root, or none.
    static engine::Ref<PersistentAudioRoot> Instance();

    void Awake() override;
};

} // namespace skarvel
