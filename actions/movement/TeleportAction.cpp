/*
 * Remembers where the actor stands at setup and, on each execution, writes that position back
 * between Begin and Complete within one call.
 */
#include "actions/movement/TeleportAction.h"

#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void TeleportAction::Initialize() {
    ActorAction::Initialize();
    // Overwrites whatever the registered field held before, so a position set earlier is lost.
    StartPosition = Actor()->transform()->position();
}

void TeleportAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    Actor()->transform()->set_position(StartPosition);
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<TeleportAction>("skarvel.TeleportAction")
        .Base<ActorAction>()
        .Field("StartPosition", &TeleportAction::StartPosition);
}
