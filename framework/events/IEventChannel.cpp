/*
 * Registers the channel interface, which EventChannel names as its base and EventBus converts to.
 */
#include "framework/events/IEventChannel.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::IEventChannel>("skarvel.IEventChannel");
}
