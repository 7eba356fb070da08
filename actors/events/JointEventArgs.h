#pragma once

#include <string>

#include "engine/lang/EventArgs.h"
#include "engine/object/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// A joint the actor added under a key, or removed (then without joint and object).
class JointEventArgs : public engine::EventArgs {
public:
    JointEventArgs() = default;
    JointEventArgs(std::string key, engine::Ref<engine::Joint> joint, engine::Ref<engine::GameObject> connectedObject)
        : key_(std::move(key)), joint_(std::move(joint)), connectedObject_(std::move(connectedObject)) {}

    const std::string& Key() const { return key_; }
    const engine::Ref<engine::Joint>& Joint() const { return joint_; }
    const engine::Ref<engine::GameObject>& ConnectedObject() const { return connectedObject_; }

private:
    std::string key_;
    engine::Ref<engine::Joint> joint_;
    engine::Ref<engine::GameObject> connectedObject_;
};

} // namespace skarvel
