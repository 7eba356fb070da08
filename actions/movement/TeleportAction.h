#pragma once
// Puts the actor back where it stood when the action was set up.

#include "actions/base/ActorAction.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class TeleportAction : public ActorAction {
public:
    /// Taken when the component initializes.
    engine::Vector3 StartPosition;

    void Initialize() override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
