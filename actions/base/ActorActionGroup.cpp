/*
 * Clears the request type set by the base constructor, so the inherited CreateRequest passes null
 * to Request::Create.
 */
#include "actions/base/ActorActionGroup.h"

#include "engine/reflection/Registration.h"

namespace skarvel {

ActorActionGroup::ActorActionGroup() { RequestType = nullptr; }

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::ActorActionGroup>("skarvel.ActorActionGroup").Base<skarvel::ActorAction>();
}
