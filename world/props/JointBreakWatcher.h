#pragma once
// Destroys each joint of its object whose connected body is gone or inactive; a joint
// held to the world goes on the first frame.

#include <vector>

#include "engine/physics/Joint.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class JointBreakWatcher : public engine::MonoBehaviour {
public:
    /// The object's joints, taken at start.
    std::vector<engine::Ref<engine::Joint>> Joints;

    void Start() override;
    void Update() override;
};

} // namespace skarvel
