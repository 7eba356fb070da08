/*
 * Registers PositionEventArgs with reflection, giving the target and direction as properties and
 * naming the three-argument constructor's types, then registers its event channel under the same
 * name.
 */
#include "framework/events/PositionEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::PositionEventArgs;
    engine::Registration::Class<PositionEventArgs>("skarvel.PositionEventArgs")
        .Base<engine::EventArgs>()
        .Property("Target", &PositionEventArgs::Target, &PositionEventArgs::set_Target)
        .Property("Position", &PositionEventArgs::Position, &PositionEventArgs::set_Position)
        .Constructor<engine::Ref<engine::Transform>, float, float>();
    skarvel::EventChannel<PositionEventArgs>::Register("skarvel.PositionEventArgs");
}
