/*
 * Registers the handler interface with reflection by name alone.
 */
#include "framework/messages/IMessageHandler.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::IMessageHandler>("skarvel.IMessageHandler");
}
