#pragma once
// Points a scripted creature at Target while a tagged body is inside the volume, and
// announces the body's entering and leaving as an interaction on the process-wide bus.
// The target is released again after HoldTime, or on leaving through a releasing side.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "framework/camera/SensorSettings.h"
#include "world/WorldWords.h"

namespace skarvel {

class TriggerVolume : public engine::MonoBehaviour {
public:
    std::string Tag = WorldWords::TriggerTag;
    /// What the creature is pointed at; without it the volume disables itself.
    engine::Ref<engine::Transform> Target;
    /// The object whose PlayerTargetBehaviour is steered.
    engine::Ref<engine::GameObject> Creature;
    /// Carried in the interaction event.
    std::string Key;
    /// Also carry the entering body in the event.
    bool PassBody = false;
    std::shared_ptr<SensorSettings> Sensor;
    /// Leaving on the local -x (or +x) side of the volume releases the target.
    bool ReleaseOnLeft = false;
    bool ReleaseOnRight = false;
    float HoldTime = std::numeric_limits<float>::infinity();
    /// Counts the release timers; a timer that sees a newer count does nothing.
    int32_t Generation = 0;

    void Start() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;
    /// Steers the creature and publishes the interaction for body entering or leaving.
    void Apply(const engine::Ref<engine::GameObject>& body, bool leaving);

private:
    static engine::Routine Release(engine::Ref<TriggerVolume> self, engine::Ref<engine::GameObject> body);
};

} // namespace skarvel
