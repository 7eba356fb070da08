#include "bodies/constraints/ConstraintAction.h"

#include "actors/modules/InjectAttribute.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

int32_t ConstraintAction::Mask() const {
    return ConstraintLockModule::BuildMask(FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
                                           FreezeRotationY, FreezeRotationZ);
}

bool ConstraintAction::CanExecute(const std::shared_ptr<Request>&) {
    if (Key.empty() || !Locks) return false;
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

RTTR_REGISTRATION {
    using skarvel::ConstraintAction;
    engine::Registration::Class<ConstraintAction>("skarvel.ConstraintAction")
        .Base<skarvel::ActorAction>()
        .Field("Key", &ConstraintAction::Key)
        .Field("Mode", &ConstraintAction::Mode)
        .Field("UntilStateChange", &ConstraintAction::UntilStateChange)
        .Field("FreezePositionX", &ConstraintAction::FreezePositionX)
        .Field("FreezePositionY", &ConstraintAction::FreezePositionY)
        .Field("FreezePositionZ", &ConstraintAction::FreezePositionZ)
        .Field("FreezeRotationX", &ConstraintAction::FreezeRotationX)
        .Field("FreezeRotationY", &ConstraintAction::FreezeRotationY)
        .Field("FreezeRotationZ", &ConstraintAction::FreezeRotationZ)
        .Field("Locks", &ConstraintAction::Locks, {.attributes = skarvel::InjectAttribute::Mark()});
}
