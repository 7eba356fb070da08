#include "world/health/ILevelScaledEffect.h"

#include "engine/reflection/Registration.h"

RTTR_REGISTRATION {
    engine::Registration::Interface<skarvel::ILevelScaledEffect>("skarvel.ILevelScaledEffect");
}
