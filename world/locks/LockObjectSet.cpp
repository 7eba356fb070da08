/*
 * Follows one lock on the actor's event bus: a change event whose key matches, whatever its case,
 * goes to Apply, which switches children, components or both on when the lock is free and off when
 * it is not.
 */
#include "world/locks/LockObjectSet.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "core/objects/GameObjectUtil.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Behaviour.h"

namespace skarvel {

void LockObjectSet::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    if (!Events) return;
    Events->Listen(ActorEvents::Name(ActorEvents::kLockChanged),
                   engine::EventHandler<LockChangedEventArgs>::Bind<&LockObjectSet::OnLockChanged>(
                       engine::Ref<LockObjectSet>(this)),
                   on);
}

void LockObjectSet::OnLockChanged(const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
    if (args && engine::OrdinalIgnoreCaseEqual{}(args->Key, Key)) Apply(args->Free);
}

void LockObjectSet::Apply(bool on) {
    // With both flags set, this object's own components are switched and the children go on or off
    // as whole objects. With ToggleComponents alone, components down the hierarchy are switched
    // and the objects keep their active state. With neither, nothing happens.
    if (ToggleChildren) {
        if (ToggleComponents) Switch(gameObject()->GetComponents<engine::Component>(), on);
        GameObjectUtil::SetChildrenActive(gameObject(), on);
    } else if (ToggleComponents) {
        Switch(gameObject()->GetComponentsInChildren<engine::Component>(true), on);
    }
}

void LockObjectSet::Switch(const std::vector<engine::Ref<engine::Component>>& components, bool on) {
    for (const auto& component : components) {
        // Without this, a held lock would disable this component along with the rest.
        if (component.Get() == this) continue;
        // For a particle system only the emission is switched. Components of other kinds are left
        // as they are.
        if (auto behaviour = component.As<engine::Behaviour>()) behaviour->set_enabled(on);
        else if (auto particles = component.As<engine::ParticleSystem>()) particles->emission().set_enabled(on);
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::LockObjectSet;
    engine::Registration::Class<LockObjectSet>("skarvel.LockObjectSet")
        .Base<skarvel::ActorBehaviour>()
        .Field("Key", &LockObjectSet::Key)
        .Field("ToggleChildren", &LockObjectSet::ToggleChildren)
        .Field("ToggleComponents", &LockObjectSet::ToggleComponents);
}
