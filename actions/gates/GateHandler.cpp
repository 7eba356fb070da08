#include "actions/gates/GateHandler.h"

#include "engine/reflection/Registration.h"

namespace skarvel {

GateHandler::GateHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    RequestType = nullptr;
}

void GateHandler::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    Complete(request);
}

} // namespace skarvel

RTTR_REGISTRATION {
    engine::Registration::Class<skarvel::GateHandler>("skarvel.GateHandler").Base<skarvel::CommandHandler>();
}
