/*
 * Registers the storage interface with reflection under the name "skarvel.ISaveStorage".
 */
#include "persistence/save/ISaveStorage.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::ISaveStorage>("skarvel.ISaveStorage");
}
