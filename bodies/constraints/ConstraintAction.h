#pragma once
// Freezes, frees or drops the chosen axes of the actor's body from a command, under its
// own owner key: one request per key, so a second freeze or a removal of nothing is refused.

#include <memory>
#include <string>

#include "actions/base/ActorAction.h"
#include "bodies/constraints/ConstraintAxes.h"

namespace skarvel {

class ConstraintLockModule;

class ConstraintAction : public ActorAction, public ConstraintAxes {
public:
    enum Modes { Freeze = 0, Release = 1, Remove = 2 };

    /// The owner key used when none is configured.
    static constexpr const char* kDefaultKey = "ConstraintAction";

    ConstraintAction() { set_Name("constrain"); }

    std::string Key = kDefaultKey;
    int32_t Mode = Freeze;
    /// The request ends at the actor's next state change.
    bool UntilStateChange = false;
    /// Injected.
    std::shared_ptr<ConstraintLockModule> Locks;

    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
