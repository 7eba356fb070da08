#pragma once
// Watches three objects: once the second or third is gone it removes DestroyOnSecond,
// and once all three are gone it runs the activation effect and removes itself.

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class DelayedActivation : public engine::MonoBehaviour {
public:
    /// An unset watch counts as gone.
    engine::Ref<engine::Object> WatchFirst;
    engine::Ref<engine::Object> WatchSecond;
    engine::Ref<engine::Object> WatchThird;
    engine::Ref<engine::GameObject> DestroyOnSecond;
    engine::Ref<engine::GameObject> ActivateNow;
    engine::Ref<engine::GameObject> ActivateLater;
    float Delay = 0.0f;
    engine::Ref<engine::GameObject> Deactivate;
    engine::Ref<engine::GameObject> BroadcastTo;
    bool Fired = false;
    bool Started = false;

    void Update() override;
};

} // namespace skarvel
