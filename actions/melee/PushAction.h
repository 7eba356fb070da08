#pragma once
// Pushes the actor's own body towards its target direction with a force that fades
// out near a speed limit; may turn the actor and ask the camera to look ahead.

#include <memory>

#include "actions/base/ActorAction.h"
#include "actors/orientation/ActorOrientation.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel {

class PushAction : public ActorAction {
public:
    PushAction();

    float Force = 60.0f;
    float SpeedLimit = 16.0f;
    bool PushUp = true;
    bool PushDown = true;
    bool Turn = true;
    /// Asks the camera to look ahead while the actor moves.
    bool Announce = false;
    std::shared_ptr<ActorOrientation> Orientation;
    std::shared_ptr<TimedModifiers> Modifiers;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
