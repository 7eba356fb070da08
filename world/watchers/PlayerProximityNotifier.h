#pragma once
// Announces on the process-wide bus when the player comes within Radius of this
// object and when it goes away again (or the notifier is disabled). An endless
// radius is tested only as the notifier is enabled or disabled.

#include <limits>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/camera/SensorSettings.h"

namespace skarvel {

class PlayerProximityNotifier : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Subject;
    std::string Key;
    std::shared_ptr<SensorSettings> Sensor;
    float Radius = std::numeric_limits<float>::infinity();
    bool Started = false;
    bool Near = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Check(bool active);
    static engine::Routine FirstCheck(engine::Ref<PlayerProximityNotifier> self);
};

} // namespace skarvel
