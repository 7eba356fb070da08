/*
 * Lets an actor turn about x for a while and puts it back when it lands. Three bus events drive it
 * in order: OnFreed stores the pose and constraints and lifts the freeze, OnArmed sets Saved, and
 * OnLanded restores the stored values and clears Saved. A landing before the arming event changes
 * nothing.
 */
#include "world/actorevents/ConstraintSetup.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Ref;

void ConstraintSetup::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    if (!Events) return;
    using Handler = engine::EventHandler<engine::EventArgs>;
    const Ref<ConstraintSetup> self(this);
    // The lambda captures by reference, which holds because it is called just within this method.
    // The flag is passed on, so one list of events serves both subscribing and unsubscribing.
    const auto listen = [&](int32_t id, const Handler& handler) {
        Events->Subscribe(ActorEvents::Name(id), handler, ActorEvents::PayloadTypes()[id], on);
    };
    listen(ActorEvents::kRelayedEvent1, Handler::Bind<&ConstraintSetup::OnFreed>(self));
    listen(ActorEvents::kRelayedEvent2, Handler::Bind<&ConstraintSetup::OnArmed>(self));
    listen(ActorEvents::kGroundContactBegan, Handler::Bind<&ConstraintSetup::OnLanded>(self));
}

void ConstraintSetup::OnFreed(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    const auto actor = Actor();
    if (!enabled() || !actor) return;
    const auto body = actor->GetComponent<engine::Rigidbody>();
    // Once armed, the stored values are waiting for a landing. Storing again would replace them
    // with the pose and the loosened constraints of the actor in flight.
    if (!Saved) {
        SavedEuler = actor->transform()->eulerAngles();
        if (body) SavedConstraints = body->constraints();
    }
    // Clears this one bit and keeps the others: a body frozen about x and z stays frozen about z.
    if (body) body->set_constraints(body->constraints() & ~engine::RigidbodyConstraints::FreezeRotationX);
}

// Saved means that a restore is due, not that values were stored; OnFreed stores them without
// setting it.
void ConstraintSetup::OnArmed(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    if (enabled()) Saved = true;
}

void ConstraintSetup::OnLanded(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    const auto actor = Actor();
    if (!enabled() || !Saved || !actor) return;
    // An actor without a body still gets its pose back below.
    if (const auto body = actor->GetComponent<engine::Rigidbody>()) body->set_constraints(SavedConstraints);
    ActorOrientation::PlaceAt(engine::Box(actor), actor->gameObject(), SavedEuler);
    // Later landings are ignored until the arming event arrives again.
    Saved = false;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ConstraintSetup;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<ConstraintSetup>("skarvel.ConstraintSetup")
        .Base<skarvel::ActorBehaviour>()
        .Field("Saved", &ConstraintSetup::Saved)
        .Field("SavedConstraints", &ConstraintSetup::SavedConstraints)
        .Field("SavedEuler", &ConstraintSetup::SavedEuler)
        .Field("Orientation", &ConstraintSetup::Orientation, inject);
}
