#pragma once
// Produces one value (a spawned object, a number, a vector or the object on the actor's
// joint) and hands it to the action's end command; no value cancels instead.

#include <string>

#include "actions/base/ActorAction.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class ArgumentSourceAction : public ActorAction {
public:
    /// 0 spawn, 1 number, 2 vector, 3 local vector, 4 joint object; else cancels.
    int32_t Mode = 0;
    engine::Ref<engine::GameObject> Prefab;
    bool UsePool = false;
    /// Euler angles in degrees of the spawned object.
    engine::Vector3 Rotation;
    /// A spawned actor runs this when it starts.
    std::string InitialText;
    int32_t Number = 0;
    engine::Vector3 Vector;

    void Execute(const std::shared_ptr<Request>& request) override;

private:
    engine::Box Spawn();
    engine::Box JointObject();
};

} // namespace skarvel
