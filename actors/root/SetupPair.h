#pragma once

#include "actors/components/IActorComponent.h"
#include "engine/object/Ref.h"

namespace skarvel {

class ActorPart;

/// A component waiting for the actor's set-up, with the part it registered through (or none).
struct SetupPair {
    engine::Ref<IActorComponent> comp;
    engine::Ref<ActorPart> owner;
};

} // namespace skarvel
