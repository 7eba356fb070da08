#include "actors/sensing/ComponentSnapshot.h"

#include "engine/reflection/Registration.h"

RTTR_REGISTRATION {
    using skarvel::ComponentSnapshot;
    engine::Registration::Class<ComponentSnapshot>("skarvel.ComponentSnapshot")
        .Constructor<>()
        .Field("jsonTexts", &ComponentSnapshot::jsonTexts)
        .Field("typeNames", &ComponentSnapshot::typeNames);
}
