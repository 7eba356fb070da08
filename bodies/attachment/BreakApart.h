#pragma once
// Settings, kept inside a component, that break a set of objects loose on demand: each is
// destroyed, or frozen, pushed, unjointed, stripped of its collider and told; then a sound,
// spawned prefabs and, if asked, the host component's removal. A cooldown stops retriggers.

#include <vector>

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class BreakApart {
public:
    std::vector<engine::Ref<engine::GameObject>> Objects;
    bool DestroyObjects = false;
    bool MakeKinematic = false;
    bool DestroyJoint = false;
    bool ToggleSpring = false;
    bool ToggleLimits = false;
    bool DestroyCollider = false;
    bool SendFirstMessage = false;
    bool SendSecondMessage = false;
    float UpImpulse = 0.0f;
    float RightImpulse = 0.0f;
    /// The argument of the third message; empty: not sent.
    std::string Message;
    std::vector<engine::Ref<engine::GameObject>> Prefabs;
    /// None: the host's transform.
    engine::Ref<engine::Transform> SpawnPoint;
    engine::Ref<engine::Transform> SoundPoint;
    bool DestroyHost = false;
    float StartDelay = 0.0f;
    float Interval = 0.0f;
    float Cooldown = 0.0f;
    float NextAllowedTime = 0.0f;

    void Trigger(engine::MonoBehaviour& host);
    void TriggerObjects(engine::MonoBehaviour& host, const std::vector<engine::Ref<engine::GameObject>>& objects);
    void TriggerObject(engine::MonoBehaviour& host, const engine::Ref<engine::GameObject>& object);

private:
    engine::Routine BreakRoutine(engine::Ref<engine::MonoBehaviour> host, std::vector<engine::Ref<engine::GameObject>> objects);
    void BreakOne(const engine::Ref<engine::GameObject>& object) const;
};

} // namespace skarvel
