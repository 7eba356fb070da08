#pragma once
// Holds a freeze or a release of the chosen axes of the actor's body for as long as it
// is active, typically on a part that a state switches on.

#include <memory>
#include <string>

#include "actors/components/ActorComponent.h"
#include "bodies/constraints/ConstraintAxes.h"

namespace skarvel {

class ConstraintLockModule;

class ConstraintLockComponent : public ActorBehaviour, public ConstraintAxes {
public:
    /// The owner key; empty takes the name of the component's part at initialisation.
    std::string Key;
    /// False freezes the chosen axes, true frees them.
    bool Release = false;
    /// Injected.
    std::shared_ptr<ConstraintLockModule> Locks;

    void Initialize() override;
    void Activate() override;
    void Deactivate() override;
};

} // namespace skarvel
