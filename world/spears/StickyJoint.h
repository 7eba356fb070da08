#pragma once
// A body that fixes itself to the world where it comes down on a static stick surface.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class StickyJoint : public engine::MonoBehaviour {
public:
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    /// Lets go: every joint on the object goes.
    void Unstick();
    /// Sticks again at the next landing.
    void Rearm() { set_enabled(true); }
};

} // namespace skarvel
