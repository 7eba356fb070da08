/*
 * Keeps a component's editable health fields and the actor's HealthLevel module in step, in both
 * directions. Initialize pushes everything once, Update pushes fields that were edited since, and
 * OnLevelChanged pulls level changes back. The written copies hold the values last exchanged,
 * which is how Update tells an edit from a value it already knows.
 */
#include "world/health/HealthLevelSetup.h"

#include <algorithm>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

void HealthLevelSetup::Initialize() {
    UniqueActorComponent::Initialize();
    if (!Health) return;
    Health->Setup = engine::Ref<HealthLevelSetup>(this);
    // The maximum goes first because the level is capped by it: Level 12 with MaxLevel 9 is
    // written as 9. The thresholds also precede the level, so a fall caused by this write already
    // finds them.
    WriteMaxLevel();
    Health->Thresholds = Thresholds;
    writtenThresholds_ = Thresholds;
    Health->SetLevel(std::min(Health->MaxLevel(), Level));
    writtenLevel_ = Level;
}

void HealthLevelSetup::WriteMaxLevel() {
    Health->set_MaxLevel(MaxLevel);
    writtenMaxLevel_ = MaxLevel;
}

void HealthLevelSetup::Update() {
    if (!IsStarted() || !Health) return;
    if (MaxLevel != writtenMaxLevel_) WriteMaxLevel();
    // Runs after the field's own edit was written, so an edited field wins; otherwise a maximum
    // changed in the module is copied back here.
    if (Health->MaxLevel() != MaxLevel) MaxLevel = writtenMaxLevel_ = Health->MaxLevel();
    if (Thresholds != writtenThresholds_) {
        Health->Thresholds = Thresholds;
        writtenThresholds_ = Thresholds;
    }
    if (Level != writtenLevel_) {
        writtenLevel_ = Level;
        // While listening, the resulting event returns through OnLevelChanged, so a Level of 12
        // over a maximum of 9 is corrected to 9 in the field.
        Health->SetLevel(std::min(Level, Health->MaxLevel()));
    }
}

void HealthLevelSetup::SetListening(bool on) {
    UniqueActorComponent::SetListening(on);
    if (!Events) return;
    const auto handler = engine::EventHandler<ChangeEventArgs>::Bind<&HealthLevelSetup::OnLevelChanged>(
        engine::Ref<HealthLevelSetup>(this));
    Events->Listen(ActorEvents::Name(ActorEvents::kHealthDecreased), handler, on);
    Events->Listen(ActorEvents::Name(ActorEvents::kHealthIncreased), handler, on);
}

void HealthLevelSetup::OnLevelChanged(const engine::Box&, const std::shared_ptr<ChangeEventArgs>& args) {
    if (!args) return;
    // Both are set together so the next Update does not take the module's change for an edit.
    Level = writtenLevel_ = args->NewValue();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::HealthLevelSetup;
    engine::Registration::Class<HealthLevelSetup>("skarvel.HealthLevelSetup")
        .Base<skarvel::UniqueActorComponent>()
        .Field("Level", &HealthLevelSetup::Level)
        .Field("MaxLevel", &HealthLevelSetup::MaxLevel)
        .Field("Thresholds", &HealthLevelSetup::Thresholds)
        .Field("Health", &HealthLevelSetup::Health, {.attributes = skarvel::InjectAttribute::Mark()});
}
