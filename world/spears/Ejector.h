#pragma once
// A one-shot launcher: after Delay it fires one spear from every spawn point, in order
// of x, the outer two marked as the volley's sides, then removes itself.

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class Ejector : public engine::MonoBehaviour {
public:
    /// Carries a StickingBody.
    engine::Ref<engine::GameObject> Prefab;
    /// Where spears start; their up axes point the way.
    std::vector<engine::Ref<engine::Transform>> SpawnPoints;
    float Delay = 0.1f;
    /// Units per second, give or take 10.
    float Speed = 100.0f;

    void Start() override;

private:
    static engine::Routine Volley(engine::Ref<Ejector> self);
};

} // namespace skarvel
