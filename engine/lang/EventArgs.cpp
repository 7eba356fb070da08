#include "engine/lang/EventArgs.h"

#include "engine/reflection/Registration.h"

RTTR_REGISTRATION {
    engine::Registration::Class<engine::EventArgs>("engine.EventArgs");
}
