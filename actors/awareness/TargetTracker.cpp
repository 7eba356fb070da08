/*
 * Reports the player to the actor's awareness under one Sensor while the player is in range, and
 * withdraws the report otherwise. The fixed step does the range test and runs the commands; a
 * change of player, activation and disabling go through Release, which withdraws quietly. Sensor
 * is the identity the awareness knows the reports by, so replacing that object while the player is
 * noticed leaves the old report behind.
 */
#include "actors/awareness/TargetTracker.h"

#include <limits>

#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/events/GameEvents.h"
#include "framework/objects/KeyObjects.h"

namespace skarvel {

using engine::Ref;

namespace {
// Built the same way for adding and removing, so that the event can match the two.
KeyObjects::ChangedHandler PrimaryHandler(TargetTracker* tracker) {
    // By Ref: a destroyed tracker is skipped and pruned by the event.
    return KeyObjects::ChangedHandler::Bind<&TargetTracker::OnPrimaryChanged>(Ref<TargetTracker>(tracker));
}
} // namespace

void TargetTracker::Initialize() {
    ActorBehaviour::Initialize();
    // Only a flag the sensor starts out with can be dropped; one switched on later survives the
    // depletion.
    if (!Sensor->TargetCandidate) DropTargetOnDepleted = false;
    if (!Sensor->SecondaryCandidate) DropSecondaryOnDepleted = false;
    KeyObjects::add_PrimaryChanged(PrimaryHandler(this));
}

void TargetTracker::OnActivate() {
    ActorBehaviour::OnActivate();
    OnPrimaryChanged();
}

void TargetTracker::OnPrimaryChanged() {
    // Must come first: the old report is withdrawn under the object still held in TrackedObject.
    Release();
    TrackedObject = KeyObjects::GetPrimary();
}

void TargetTracker::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    GameEvents::Bus().Subscribe<ChangeEventArgs>(
        GameEvents::kHealthDepleted, engine::EventHandler<ChangeEventArgs>::Bind<&TargetTracker::OnDepleted>(Ref<TargetTracker>(this)),
        on);
}

void TargetTracker::OnDepleted(const engine::Box& sender, const std::shared_ptr<ChangeEventArgs>&) {
    const Ref<engine::GameObject> player = KeyObjects::GetPrimary();
    // Health events come over a shared bus, so those whose sender is not the player's own root are
    // passed over.
    if (!player || !sender.Is<ActorRoot>() || sender.As<Ref<ActorRoot>>() != player->GetComponent<ActorRoot>()) return;
    PlayerDepleted = true;
    // The shared settings change for good, so every later report carries the dropped flags.
    if (DropTargetOnDepleted) Sensor->TargetCandidate = false;
    if (DropSecondaryOnDepleted) Sensor->SecondaryCandidate = false;
    // The record holds merged copies of the flags, so changing the sensor has no effect on it
    // until a report makes it recompute.
    if (IsNoticed) Awareness->Notice(player, Sensor, false);
}

void TargetTracker::OnDisable() {
    ActorBehaviour::OnDisable();
    Release();
}

void TargetTracker::OnDestroy() {
    KeyObjects::remove_PrimaryChanged(PrimaryHandler(this));
    ActorBehaviour::OnDestroy();
}

void TargetTracker::Release() {
    if (!IsNoticed) return;
    Awareness->Forget(TrackedObject, Sensor);
    IsNoticed = false;
}

void TargetTracker::FixedUpdate() {
    if (!IsInitialized()) return;
    const Ref<engine::GameObject> player = KeyObjects::GetPrimary();
    if (!player) return;
    // Asked anew each step, because the awareness can drop the report on its own account; a player
    // still in range is then reported again and NoticeCommand runs again.
    IsNoticed = Awareness->IsKnownBy(TrackedObject, Sensor);
    // An inactive player counts as out of range.
    if (player->activeInHierarchy() &&
        Orientation->IsInRange(*RangeShape, *player->transform(), Range, std::numeric_limits<float>::quiet_NaN())) {
        if (IsNoticed) return;
        Awareness->Notice(player, Sensor, false);
        IsNoticed = true;
        RunCommand(NoticeCommand);
        return;
    }
    if (!IsNoticed) return;
    Awareness->Forget(player, Sensor);
    IsNoticed = false;
    RunCommand(ForgetCommand);
}

void TargetTracker::RunCommand(const std::string& command) {
    if (command.empty() || !Actor()) return;
    Actor()->RunCommandFrom(command, SharedHandle(Ref<TargetTracker>(this)), std::nullopt);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TargetTracker;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<TargetTracker>("skarvel.TargetTracker")
        .Base<skarvel::ActorBehaviour>()
        .Field("Range", &TargetTracker::Range)
        .Field("NoticeCommand", &TargetTracker::NoticeCommand)
        .Field("ForgetCommand", &TargetTracker::ForgetCommand)
        .Field("RangeShape", &TargetTracker::RangeShape)
        .Field("Sensor", &TargetTracker::Sensor)
        .Field("DropTargetOnDepleted", &TargetTracker::DropTargetOnDepleted)
        .Field("DropSecondaryOnDepleted", &TargetTracker::DropSecondaryOnDepleted)
        .Field("TrackedObject", &TargetTracker::TrackedObject)
        .Field("IsNoticed", &TargetTracker::IsNoticed)
        .Field("PlayerDepleted", &TargetTracker::PlayerDepleted)
        .Field("Awareness", &TargetTracker::Awareness, inject)
        .Field("Orientation", &TargetTracker::Orientation, inject);
}
