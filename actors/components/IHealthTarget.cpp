#include "actors/components/IHealthTarget.h"

#include "engine/reflection/Registration.h"

RTTR_REGISTRATION {
    engine::Registration::Interface<skarvel::IHealthTarget>("skarvel.IHealthTarget");
}
