/*
 * Registers the condition snapshot with reflection, constructible by name, with its inherited
 * jsonTexts and typeNames as named fields.
 */
#include "actors/sensing/ComponentSnapshot.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::ComponentSnapshot;
    engine::Registration::Class<ComponentSnapshot>("skarvel.ComponentSnapshot")
        .Constructor<>()
        .Field("jsonTexts", &ComponentSnapshot::jsonTexts)
        .Field("typeNames", &ComponentSnapshot::typeNames);
}
