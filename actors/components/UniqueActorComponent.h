#pragma once

#include "actors/components/ActorComponent.h"

namespace skarvel {

/// A component of which the actor keeps one per type in its unique-component table while it is active.
class UniqueActorComponent : public ActorComponent {
public:
    /// Whether it has registered itself (also when the actor refused it).
    bool Registered = false;

    void Activate() override;
    void Deactivate() override;
};

} // namespace skarvel
