/*
 * Ties a lock to the first touch. Start requests the lock from the actor's registry, the first
 * collision event releases it, and lock changes come back over the bus to be logged. Both handlers
 * are switched by the same flag, so they go on and off together.
 */
#include "app/demo/Hopper.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/locks/LockNames.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Ref;

void Hopper::Awake() {
    // Added only when absent, so a body already on the object keeps its settings.
    if (!GetComponent<engine::Rigidbody>()) gameObject()->AddComponent<engine::Rigidbody>();
}

void Hopper::Start() {
    ActorBehaviour::Start();
    LOG_INFO(Ref<Hopper>(this), "{0} is set up with {1} modules", name(), Actor()->Modules.Count());
    // OnTouched releases with the same object name and lock name, so the two calls have to stay
    // matched.
    Locks->Request(name(), std::string(LockNames::At(1)), false, engine::Box(std::string("falling")));
}

void Hopper::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    const Ref<Hopper> self(this);
    Events->Listen<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionEnter),
                                         engine::EventHandler<CollisionContactInfo>::Bind<&Hopper::OnTouched>(self), on);
    Events->Listen<LockChangedEventArgs>(ActorEvents::Name(ActorEvents::kLockChanged),
                                         engine::EventHandler<LockChangedEventArgs>::Bind<&Hopper::OnLockChanged>(self),
                                         on);
}

void Hopper::OnTouched(const engine::Box&, const std::shared_ptr<CollisionContactInfo>& contact) {
    // Later contacts, such as a bounce or a second object, are ignored; the flag is not reset, so
    // the release happens once.
    if (landed_) return;
    landed_ = true;
    LOG_INFO(Ref<Hopper>(this), "{0} touched {1}", name(), contact->Root()->name());
    Locks->Release(name(), std::string(LockNames::At(1)));
}

void Hopper::OnLockChanged(const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& change) {
    // Both arms of the choice have to be a Box, which is why the placeholder text is boxed.
    LOG_INFO(Ref<Hopper>(this), "lock {0} of {1} is {2} ({3})", change->Key, name(), change->Free ? "free" : "held",
             change->Data.IsNull() ? engine::Box(std::string("no data")) : change->Data);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::Hopper;
    engine::Registration::Class<Hopper>("skarvel.Hopper")
        .Base<skarvel::ActorBehaviour>()
        .Field("Locks", &Hopper::Locks, {.attributes = skarvel::InjectAttribute::Mark()});
}
