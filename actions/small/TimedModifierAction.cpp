/*
 * Execute either renews the modifier this action added earlier or adds a new one, then completes
 * the request at once. The Modifier handle links the calls: it is what a later Execute renews and
 * what OnDisable removes.
 */
#include "actions/small/TimedModifierAction.h"

#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

void TimedModifierAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    if (Modifiers) {
        // Counted from now, not added to the time left: with Duration 5, runs at 10 and 12 give 15
        // and then 17. An infinite Duration never expires.
        const float expiry = engine::Time::time() + Duration;
        if (Modifier && Modifiers->Contains(Modifier)) {
            Modifier->FactorB = FactorB;
            Modifier->FactorA = FactorA;
            Modifier->ExpiryTime = expiry;
            Modifiers->AddOrRefresh(Modifier);
        } else {
            Modifier = std::make_shared<TimedModifier>();
            Modifier->FactorA = FactorA;
            Modifier->FactorB = FactorB;
            Modifier->ExpiryTime = expiry;
            Modifiers->Add(Modifier);
        }
    }
    Complete(request);
}

void TimedModifierAction::OnDisable() {
    ActorAction::OnDisable();
    // Without RemoveOnDisable the handle is kept, so a later Execute can still renew the modifier.
    if (!Modifier || !RemoveOnDisable) return;
    if (Modifiers) Modifiers->Remove(Modifier);
    Modifier.reset();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<TimedModifierAction>("skarvel.TimedModifierAction")
        .Base<ActorAction>()
        .Field("FactorB", &TimedModifierAction::FactorB)
        .Field("FactorA", &TimedModifierAction::FactorA)
        .Field("Duration", &TimedModifierAction::Duration)
        .Field("RemoveOnDisable", &TimedModifierAction::RemoveOnDisable)
        .Field("Modifiers", &TimedModifierAction::Modifiers, {.attributes = InjectAttribute::Mark()});
}
