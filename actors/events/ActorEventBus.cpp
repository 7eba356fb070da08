/*
 * Registers the actor's bus with its run-time typed Subscribe and Publish; the templated GetEvent
 * and Listen are left out of this registration.
 */
#include "actors/events/ActorEventBus.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::ActorEventBus;
    engine::Registration::Class<ActorEventBus>("skarvel.ActorEventBus")
        .Base<skarvel::ActorModule>()
        .Property("Bus", &ActorEventBus::Bus)
        .Method("Subscribe", &ActorEventBus::Subscribe)
        .Method("Publish", &ActorEventBus::Publish)
        .Constructor<>();
}
