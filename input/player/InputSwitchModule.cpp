/*
 * Registers the input switch module with the engine's reflection, exposing its Enabled flag as a
 * field.
 */
#include "input/player/InputSwitchModule.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::InputSwitchModule;
    engine::Registration::Class<InputSwitchModule>("skarvel.InputSwitchModule")
        .Base<skarvel::ActorModule>()
        .Field("Enabled", &InputSwitchModule::Enabled)
        .Constructor<>();
}
