/*
 * Keeps two factors in step between this component and the TimedModifiers module. Each update
 * writes the fields into the module, and the module's change events copy its current factors back,
 * so that a value set elsewhere is not overwritten by an old field on the next update. The
 * exchange settles because the module's setters ignore a value equal to the current one.
 */
#include "world/modifiers/ModifierBaseValues.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel {

void ModifierBaseValues::Initialize() {
    UniqueActorComponent::Initialize();
    if (!Modifiers) return;
    // The module may have started before this component registered.
    Modifiers->BaseValues = engine::Ref<ModifierBaseValues>(this);
    Write();
}

// Does not test Modifiers; both callers do so first.
void ModifierBaseValues::Write() {
    Modifiers->SetFactorA(FactorA);
    Modifiers->SetFactorB(FactorB);
}

void ModifierBaseValues::Update() {
    if (IsInitialized() && Modifiers) Write();
}

void ModifierBaseValues::SetListening(bool on) {
    UniqueActorComponent::SetListening(on);
    if (!Events) return;
    // One handler serves both events, as it copies both factors whichever of them changed.
    const auto handler = engine::EventHandler<engine::EventArgs>::Bind<&ModifierBaseValues::OnFactorChanged>(
        engine::Ref<ModifierBaseValues>(this));
    Events->Listen(ActorEvents::Name(ActorEvents::kFactorAChanged), handler, on);
    Events->Listen(ActorEvents::Name(ActorEvents::kFactorBChanged), handler, on);
}

void ModifierBaseValues::OnFactorChanged(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    if (!Modifiers) return;
    FactorA = Modifiers->FactorA();
    FactorB = Modifiers->FactorB();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ModifierBaseValues;
    engine::Registration::Class<ModifierBaseValues>("skarvel.ModifierBaseValues")
        .Base<skarvel::UniqueActorComponent>()
        .Field("FactorA", &ModifierBaseValues::FactorA)
        .Field("FactorB", &ModifierBaseValues::FactorB)
        .Field("SurfaceModifiers", &ModifierBaseValues::SurfaceModifiers)
        .Field("CarryModifiers", &ModifierBaseValues::CarryModifiers)
        .Field("Modifiers", &ModifierBaseValues::Modifiers, {.attributes = skarvel::InjectAttribute::Mark()});
}
