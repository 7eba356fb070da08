#pragma once
// A demo chain's joints (scene files do not describe joints): the link bodies below the
// object, in name order from the free end, each hang by a joint from the next one up and
// the top one from Anchor. Each joint sits halfway between the two bodies, keeps them
// together and lets them swing about world z only, as the side view needs.

#include "engine/physics/Rigidbody.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class LinkJoints : public engine::MonoBehaviour {
public:
    /// The body the top link hangs from, usually kinematic.
    engine::Ref<engine::Rigidbody> Anchor;

    void Awake() override;
};

} // namespace skarvel
