/*
 * Plays a list of timed steps as a coroutine that lives as long as its request runs. Execute
 * begins the request and starts Script, which waits, issues sub commands and finally completes.
 * StepVector supplies the single argument of each command, worked out afresh every time so that it
 * follows turns and moving targets.
 */
#include "actions/relays/RepeatCommandAction.h"

#include "actions/targets/TargetRequest.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Box;
using engine::Vector3;

RepeatCommandAction::RepeatCommandAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

void RepeatCommandAction::Start() {
    ActorActionGroup::Start();
    // Starts the script through the actor's command path under the action's own name, not by
    // calling Execute directly.
    if (AutoRun) Actor()->RunCommand(Name());
}

// An action without steps refuses to execute.
bool RepeatCommandAction::CanExecute(const std::shared_ptr<Request>&) { return !Steps.empty(); }

void RepeatCommandAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    StartActionRoutine(Script(engine::Ref<RepeatCommandAction>(this), std::static_pointer_cast<TargetRequest>(request)));
}

// For a step vector (2, 1), mode 1 with a facing x of -1 gives (-2, 1). Mode 2 with a target
// offset of (-3, -4) gives (-2, -1); without a target it leaves the vector as given.
Vector3 RepeatCommandAction::StepVector(const RepeatStep& step, const TargetRequest& request) const {
    Vector3 v = step.Vector;
    if (step.VectorMode == 1) {
        v.x *= ActorOrientation::Directions()[Orientation->Facing()].x;
    } else if (step.VectorMode == 2 && request.HasTarget()) {
        const Vector3 toTarget = request.GetTargetVector();
        v.x *= engine::Mathf::Sign(toTarget.x);
        v.y *= engine::Mathf::Sign(toTarget.y);
    }
    return v;
}

engine::Routine RepeatCommandAction::Script(engine::Ref<RepeatCommandAction> self, std::shared_ptr<TargetRequest> request) {
    // An interrupted script stops issuing at once and ends without completing.
    for (const RepeatStep& step : std::vector<RepeatStep>(self->Steps)) {
        if (step.Delay > 0.0f) co_yield Box(CoroutineUtil::WaitForSeconds(step.Delay));
        // Taken after the delay, so the delay does not eat into the duration.
        const float start = engine::Time::time();
        // The body runs before the time test, so every step issues at least once. With 0.02
        // seconds per wait, a duration of 0.05 issues at 0, 0.02 and 0.04.
        do {
            if (!request->IsRunning()) co_return;
            if (!step.Command.empty())
                self->Actor()->RunSubCommand(step.Command, request, std::vector<Box>{Box(self->StepVector(step, *request))});
            co_yield Box(CoroutineUtil::FixedUpdateWait());
        } while (engine::Time::time() <= start + step.Duration);
    }
    // The request may have ended during the last wait, so it is checked again before completing.
    if (request->IsRunning()) self->Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Struct<RepeatStep>("skarvel.RepeatStep")
        .Field("Command", &RepeatStep::Command)
        .Field("Vector", &RepeatStep::Vector)
        .Field("VectorMode", &RepeatStep::VectorMode)
        .Field("Delay", &RepeatStep::Delay)
        .Field("Duration", &RepeatStep::Duration);
    engine::Registration::Class<RepeatCommandAction>("skarvel.RepeatCommandAction")
        .Base<ActorActionGroup>()
        .Field("AutoRun", &RepeatCommandAction::AutoRun)
        .Field("Steps", &RepeatCommandAction::Steps)
        .Field("Orientation", &RepeatCommandAction::Orientation, {.attributes = InjectAttribute::Mark()});
}
