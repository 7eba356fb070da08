/*
 * Lets a command add or drop one keyed constraint request. CanExecute compares the lock module's
 * list with the mode, and Execute then passes the key and the chosen axes on to that module, which
 * updates the body at once.
 */
#include "bodies/constraints/ConstraintAction.h"

#include "actors/modules/InjectAttribute.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

bool ConstraintAction::CanExecute(const std::shared_ptr<Request>&) {
    // Execute uses Locks unchecked, so it relies on this test having passed.
    if (Key.empty() || !Locks) return false;
    // With the key already held, Freeze compares true with false and is refused, while Remove
    // compares true with true and may run.
    return Locks->HasRequest(Key) == (Mode == Remove);
}

void ConstraintAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    if (Mode == Remove) Locks->RemoveRequest(Key);
    else if (Mode == Release) Locks->AddRelease(Key, Mask(), UntilStateChange);
    else Locks->AddRequest(Key, Mask(), UntilStateChange);
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ConstraintAction;
    engine::Registration::Class<ConstraintAction>("skarvel.ConstraintAction")
        .Base<skarvel::ActorAction>()
        .Base<skarvel::ConstraintAxes>()
        .Field("Key", &ConstraintAction::Key)
        .Field("Mode", &ConstraintAction::Mode)
        .Field("UntilStateChange", &ConstraintAction::UntilStateChange)
        .Field("Locks", &ConstraintAction::Locks, {.attributes = skarvel::InjectAttribute::Mark()});
}
