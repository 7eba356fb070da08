/*
 * Marks a running request as interrupted and then completes it, which Complete permits in that
 * state; a request in another state is left alone.
 */
#include "actions/base/InterruptibleAction.h"

#include "engine/reflection/Registration.h"

namespace skarvel {

void InterruptibleAction::Interrupt(const std::shared_ptr<Request>& request) {
    if (request->State() != Request::Running) return;
    request->MarkInterrupted();
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::InterruptibleAction>("skarvel.InterruptibleAction")
        .Base<skarvel::ActorAction>();
}
