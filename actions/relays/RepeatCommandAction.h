#pragma once
// A timed script: each step waits its delay, then issues its command on every fixed
// step for its duration (once for 0), with a vector mirrored as the step asks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actions/base/ActorActionGroup.h"
#include "actors/orientation/ActorOrientation.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace skarvel {

class TargetRequest;

struct RepeatStep {
    std::string Command;
    engine::Vector3 Vector;
    /// 0 as given, 1 mirrored by the actor's facing, 2 by the target's side.
    int32_t VectorMode = 0;
    float Delay = 0.0f;
    float Duration = 0.0f;
};

class RepeatCommandAction : public ActorActionGroup {
public:
    RepeatCommandAction();

    /// The actor runs the action's own word when it starts it.
    bool AutoRun = false;
    std::vector<RepeatStep> Steps;
    std::shared_ptr<ActorOrientation> Orientation;

    void Start() override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
    engine::Vector3 StepVector(const RepeatStep& step, const TargetRequest& request) const;

private:
    static engine::Routine Script(engine::Ref<RepeatCommandAction> self, std::shared_ptr<TargetRequest> request);
};

} // namespace skarvel
