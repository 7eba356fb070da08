/*
 * Registers the ray payload and the hit payload derived from it, each with its own channel. Tag,
 * ray and distance are public fields and are registered as such, while the hit is a property with
 * a getter only; its C++ setter is not registered.
 */
#include "actors/events/RayEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<RayEventArgs>("skarvel.RayEventArgs")
        .Base<engine::EventArgs>()
        .Field("Tag", &RayEventArgs::Tag)
        .Field("Ray", &RayEventArgs::Ray)
        .Field("Distance", &RayEventArgs::Distance)
        .Constructor<>()
        .Constructor<std::string, engine::Ray, float>();
    EventChannel<RayEventArgs>::Register("skarvel.RayEventArgs");
    engine::Registration::Class<RaycastHitEventArgs>("skarvel.RaycastHitEventArgs")
        .Base<RayEventArgs>()
        .Property("Hit", &RaycastHitEventArgs::Hit)
        .Constructor<>()
        .Constructor<std::string, engine::Ray, float, engine::RaycastHit>();
    EventChannel<RaycastHitEventArgs>::Register("skarvel.RaycastHitEventArgs");
}
