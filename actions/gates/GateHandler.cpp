/*
 * Supplies what the gates share: an Execute with no effect beyond finishing the request, and a
 * helper that reads the target object from the arguments.
 */
#include "actions/gates/GateHandler.h"

#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

GateHandler::GateHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    RequestType = nullptr;
}

void GateHandler::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    Complete(request);
}

engine::Ref<engine::GameObject> GateHandler::FirstObject(const CommandArguments& args) {
    // The order matters: the pointer, the size and the null box are tested before the type is
    // asked for.
    if (!args || args->empty() || (*args)[0].IsNull() || !(*args)[0].Is<engine::GameObject>()) return {};
    return (*args)[0].As<engine::Ref<engine::GameObject>>();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::GateHandler>("skarvel.GateHandler").Base<skarvel::CommandHandler>();
}
