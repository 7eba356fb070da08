/*
 * Registers the list with its Items field, so reflection can create and fill it.
 */
#include "actors/conditions/ConditionList.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::ConditionList;
    engine::Registration::Class<ConditionList>("skarvel.ConditionList").Field("Items", &ConditionList::Items).Constructor<>();
}
