/*
 * Ties a component's activation to the actor's unique-component table, with the base class step
 * run first in both directions.
 */
#include "actors/components/UniqueActorComponent.h"

#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void UniqueActorComponent::Activate() {
    ActorComponent::Activate();
    // Registered stops a second registration when Activate runs again without a Deactivate
    // between.
    if (IsActorActive() && !Registered) {
        Registered = true;
        Actor()->RegisterUniqueComponent(engine::Ref<engine::Component>(this));
    }
}

void UniqueActorComponent::Deactivate() {
    ActorComponent::Deactivate();
    // Unregisters whatever Registered says; clearing the flag lets the next Activate register
    // again.
    if (auto actor = Actor()) {
        Registered = false;
        actor->UnregisterUniqueComponent(engine::Ref<engine::Component>(this));
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<UniqueActorComponent>("skarvel.UniqueActorComponent")
        .Base<ActorComponent>()
        .Field("Registered", &UniqueActorComponent::Registered, {.attributes = {{std::string(engine::attributes::NonSerialized)}}});
}
