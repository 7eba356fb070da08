/*
 * Registers the target change payload and its event channel. Kind, Previous and Current can be set
 * one by one after default construction or passed together in that order; Target is registered for
 * reading only, since it returns Current.
 */
#include "actors/events/TargetChangedArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::TargetChangedArgs;
    using engine::Ref;
    engine::Registration::Class<TargetChangedArgs>("skarvel.TargetChangedArgs")
        .Base<engine::EventArgs>()
        .Property("Kind", &TargetChangedArgs::Kind, &TargetChangedArgs::set_Kind)
        .Property("Previous", &TargetChangedArgs::Previous, &TargetChangedArgs::set_Previous)
        .Property("Current", &TargetChangedArgs::Current, &TargetChangedArgs::set_Current)
        .Property("Target", &TargetChangedArgs::Target)
        .Constructor<>()
        .Constructor<int32_t, Ref<engine::GameObject>, Ref<engine::GameObject>>();
    skarvel::EventChannel<TargetChangedArgs>::Register("skarvel.TargetChangedArgs");
}
