/*
 * Replaces a component's actor with the one in its own LinkedActor field once LinkActor, also
 * registered for calls by name, is run.
 */
#include "actors/components/NamedChildBehaviour.h"

#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void NamedChildBehaviour::LinkActor() {
    // An empty link leaves the current actor in place.
    if (LinkedActor) set_Actor(LinkedActor);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::NamedChildBehaviour;
    engine::Registration::Class<NamedChildBehaviour>("skarvel.NamedChildBehaviour")
        .Base<skarvel::ActorComponent>()
        .Field("LinkedActor", &NamedChildBehaviour::LinkedActor)
        .Method("LinkActor", &NamedChildBehaviour::LinkActor);
}
