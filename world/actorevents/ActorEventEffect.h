#pragma once
// On a named actor event: plays the object's particles, shows, hides or toggles the
// children, and spawns a prefab straightened to the side view and pushed the way the
// actor faces.

#include <cstdint>
#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "engine/lang/EventArgs.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class ActorOrientation;

class ActorEventEffect : public ActorComponent {
public:
    enum : int32_t { kChildrenNone = 0, kChildrenToggle = 1, kChildrenShow = 2, kChildrenHide = 3 };
    static constexpr float kIgnoreSeconds = 1.0f;

    std::string EventName;
    bool PlayParticles = false;
    int32_t ChildrenMode = kChildrenNone;
    engine::Ref<engine::GameObject> Prefab;
    std::string SpawnTag;
    /// None: the component's own transform.
    engine::Ref<engine::Transform> SpawnPoint;
    /// Given at once to the spawned body; x of the velocity and z of the torque follow the facing.
    engine::Vector3 Velocity;
    engine::Vector3 Torque;
    /// Injected.
    std::shared_ptr<ActorOrientation> Orientation;

    void OnEnable() override;
    void SetListening(bool on) override;
    void OnEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

private:
    void SwitchChildren();
    void Spawn();
};

} // namespace skarvel
