/*
 * Registers the event argument base class with reflection under its full name.
 */
#include "engine/lang/EventArgs.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::EventArgs>("engine.EventArgs");
}
