#include "bodies/constraints/ConstraintLockComponent.h"

#include "actors/components/ActorPart.h"
#include "actors/modules/InjectAttribute.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void ConstraintLockComponent::Initialize() {
    if (Key.empty() && Part()) Key = Part()->gameObject()->name();
    ActorBehaviour::Initialize();
}

void ConstraintLockComponent::Activate() {
    ActorBehaviour::Activate();
    if (!IsInitialized() || !Locks || Locks->HasRequest(Key)) return;
    const int32_t mask = ConstraintLockModule::BuildMask(FreezePositionX, FreezePositionY, FreezePositionZ,
                                                         FreezeRotationX, FreezeRotationY, FreezeRotationZ);
    if (Release) Locks->AddRelease(Key, mask, false);
    else Locks->AddRequest(Key, mask, false);
}

void ConstraintLockComponent::Deactivate() {
    ActorBehaviour::Deactivate();
    if (IsInitialized() && Locks) Locks->RemoveRequest(Key);
}

} // namespace skarvel

RTTR_REGISTRATION {
    using skarvel::ConstraintLockComponent;
    engine::Registration::Class<ConstraintLockComponent>("skarvel.ConstraintLockComponent")
        .Base<skarvel::ActorBehaviour>()
        .Field("Key", &ConstraintLockComponent::Key)
        .Field("Release", &ConstraintLockComponent::Release)
        .Field("FreezePositionX", &ConstraintLockComponent::FreezePositionX)
        .Field("FreezePositionY", &ConstraintLockComponent::FreezePositionY)
        .Field("FreezePositionZ", &ConstraintLockComponent::FreezePositionZ)
        .Field("FreezeRotationX", &ConstraintLockComponent::FreezeRotationX)
        .Field("FreezeRotationY", &ConstraintLockComponent::FreezeRotationY)
        .Field("FreezeRotationZ", &ConstraintLockComponent::FreezeRotationZ)
        .Field("Locks", &ConstraintLockComponent::Locks, {.attributes = skarvel::InjectAttribute::Mark()});
}
