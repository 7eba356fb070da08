#include "framework/triggers/ITriggerListener.h"

#include "engine/reflection/Registration.h"

RTTR_REGISTRATION {
    engine::Registration::Interface<skarvel::ITriggerListener>("skarvel.ITriggerListener");
}
