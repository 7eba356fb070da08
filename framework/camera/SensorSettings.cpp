/*
 * Registers the sensing settings' public fields by name with the reflection registry. Only the
 * default constructor is offered, so an instance built through it starts with an infinite lifetime
 * and two unlimited ranges.
 */
#include "framework/camera/SensorSettings.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::SensorSettings;
    engine::Registration::Class<SensorSettings>("skarvel.SensorSettings")
        .Field("SecondaryCandidate", &SensorSettings::SecondaryCandidate)
        .Field("TargetCandidate", &SensorSettings::TargetCandidate)
        .Field("Priority", &SensorSettings::Priority)
        .Field("Lifetime", &SensorSettings::Lifetime)
        .Field("MemoryTime", &SensorSettings::MemoryTime)
        .Field("SelfRange", &SensorSettings::SelfRange)
        .Field("PlayerRange", &SensorSettings::PlayerRange)
        .Constructor<>();
}
