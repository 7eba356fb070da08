/*
 * Registers the serialization callback interface with reflection under its engine name.
 */
#include "engine/serialization/ISerializationCallbackReceiver.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<engine::ISerializationCallbackReceiver>("engine.ISerializationCallbackReceiver");
}
