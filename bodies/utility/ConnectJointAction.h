#pragma once
// Ties the actor to its target with a locked joint under a key, re-targets the key's joint,
// or releases it.

#include <memory>
#include <string>

#include "actions/base/ActorAction.h"

namespace skarvel {

class JointConnectionModule;

class ConnectJointAction : public ActorAction {
public:
    ConnectJointAction();

    std::string Key;
    /// Release instead of connect.
    bool Disconnect = false;
    bool EnableCollision = false;
    /// Injected.
    std::shared_ptr<JointConnectionModule> Joints;

    void Execute(const std::shared_ptr<Request>& request) override;

private:
    void ConnectTo(const engine::Ref<engine::GameObject>& target);
};

} // namespace skarvel
