/*
 * Registers the listener interface with the engine's reflection under its qualified name.
 */
#include "framework/triggers/ITriggerListener.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::ITriggerListener>("skarvel.ITriggerListener");
}
