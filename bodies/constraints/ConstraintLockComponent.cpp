/*
 * Ties one constraint request to the component's active time: activation adds it under the key,
 * deactivation removes it. The key must be settled first, so both steps do nothing until
 * initialisation is done.
 */
#include "bodies/constraints/ConstraintLockComponent.h"

#include "actors/components/ActorPart.h"
#include "actors/modules/InjectAttribute.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void ConstraintLockComponent::Initialize() {
    // Runs before the base initialisation, so that whatever it sets off already sees the final
    // key.
    if (Key.empty() && Part()) Key = Part()->gameObject()->name();
    ActorBehaviour::Initialize();
}

void ConstraintLockComponent::Activate() {
    ActorBehaviour::Activate();
    // A key already in the list is not added again, so repeated activation leaves one request.
    if (!IsInitialized() || !Locks || Locks->HasRequest(Key)) return;
    if (Release) Locks->AddRelease(Key, Mask(), false);
    else Locks->AddRequest(Key, Mask(), false);
}

void ConstraintLockComponent::Deactivate() {
    ActorBehaviour::Deactivate();
    if (IsInitialized() && Locks) Locks->RemoveRequest(Key);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ConstraintLockComponent;
    engine::Registration::Class<ConstraintLockComponent>("skarvel.ConstraintLockComponent")
        .Base<skarvel::ActorBehaviour>()
        .Base<skarvel::ConstraintAxes>()
        .Field("Key", &ConstraintLockComponent::Key)
        .Field("Release", &ConstraintLockComponent::Release)
        .Field("Locks", &ConstraintLockComponent::Locks, {.attributes = skarvel::InjectAttribute::Mark()});
}
