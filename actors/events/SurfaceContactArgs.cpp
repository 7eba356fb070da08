/*
 * Registers the surface contact payload and its event channel, so that reflection users can read
 * the contact and answer it. They can do so through Refuse or by setting Accepted, and both write
 * the same flag. Target has no setter because it mirrors Body.
 */
#include "actors/events/SurfaceContactArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::SurfaceContactArgs;
    engine::Registration::Class<SurfaceContactArgs>("skarvel.SurfaceContactArgs")
        .Base<engine::EventArgs>()
        .Property("Surface", &SurfaceContactArgs::Surface, &SurfaceContactArgs::set_Surface)
        .Property("Body", &SurfaceContactArgs::Body, &SurfaceContactArgs::set_Body)
        .Property("Target", &SurfaceContactArgs::Target)
        .Property("Collider", &SurfaceContactArgs::Collider, &SurfaceContactArgs::set_Collider)
        .Property("Accepted", &SurfaceContactArgs::Accepted, &SurfaceContactArgs::set_Accepted)
        .Method("Refuse", &SurfaceContactArgs::Refuse)
        .Constructor<>()
        .Constructor<std::string, engine::Ref<engine::GameObject>, engine::Ref<engine::Collider>>();
    skarvel::EventChannel<SurfaceContactArgs>::Register("skarvel.SurfaceContactArgs");
}
