#pragma once

#include "actors/components/ActorComponent.h"

namespace skarvel {

/// A component linked to an actor named in the scene rather than the one above it.
class NamedChildBehaviour : public ActorComponent {
public:
    engine::Ref<ActorRoot> LinkedActor;

    /// Makes LinkedActor the component's actor when it lives.
    void LinkActor();
};

} // namespace skarvel
