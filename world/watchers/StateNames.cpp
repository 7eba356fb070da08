/*
 * Finds the player's ActorRoot through the primary key object, giving null when there is no such
 * object.
 */
#include "world/watchers/StateNames.h"

#include "framework/objects/KeyObjects.h"

namespace skarvel::StateNames {

engine::Ref<ActorRoot> PlayerActor() {
    const auto player = KeyObjects::GetPrimary();
    return player ? player->GetComponent<ActorRoot>() : engine::Ref<ActorRoot>();
}

} // namespace skarvel::StateNames
