/*
 * Registers the tag source interface with the engine's reflection.
 */
#include "framework/tags/ITagSource.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::ITagSource>("skarvel.ITagSource");
}
