#include "framework/tags/ITagSource.h"

#include "engine/reflection/Registration.h"

RTTR_REGISTRATION {
    engine::Registration::Interface<skarvel::ITagSource>("skarvel.ITagSource");
}
