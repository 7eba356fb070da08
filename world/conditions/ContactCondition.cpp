/*
 * Keeps a true/false value in step with the trigger volumes an actor is in. Initialize takes the
 * first value from the TriggerContacts module and then binds the actor's enter and exit events. An
 * enter settles the answer by itself, while an exit asks the module again, so the module has to
 * process an exit before this condition does.
 */
#include "world/conditions/ContactCondition.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"
#include "world/contacts/TriggerContacts.h"

namespace skarvel {

using engine::Collider;
using engine::Ref;

std::shared_ptr<ActorCondition> ContactCondition::Clone() const {
    auto copy = std::make_shared<ContactCondition>();
    copy->WhenInside = WhenInside;
    copy->NamePart = NamePart;
    return copy;
}

void ContactCondition::Initialize(const Ref<ActorRoot>& actor) {
    ActorCondition::Initialize(actor);
    // Needs Triggers in place when a volume or name is set. The starting value is stored without
    // raising anything; with neither set, IsInside is false and the value becomes !WhenInside.
    value_ = IsInside() == WhenInside;
    using Handler = engine::EventHandler<RelayContactInfo>;
    const auto self = WeakSelf<ContactCondition>();
    Events->Listen<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerEnter),
                                     Handler::Bind<&ContactCondition::OnTriggerEntered>(self), true);
    Events->Listen<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerExit),
                                     Handler::Bind<&ContactCondition::OnTriggerLeft>(self), true);
}

bool ContactCondition::IsInside() {
    if (Volume) return Triggers->Contains(Volume);
    return NamePart && Triggers->ContainsNamed(*NamePart);
}

bool ContactCondition::Matches(const Ref<Collider>& collider) const {
    // The handlers reject a null collider first, so an unset Volume cannot match here by null
    // equalling null.
    if (collider == Volume) return true;
    return NamePart && TriggerContacts::NameContains(*collider, *NamePart);
}

// Raised after every matching contact, also when the value stays the same.
void ContactCondition::Report() {
    if (value_) RaiseActivated();
    else RaiseDeactivated();
}

void ContactCondition::OnTriggerEntered(const engine::Box&, const std::shared_ptr<RelayContactInfo>& contact) {
    if (!contact || !contact->Collider() || !Matches(contact->Collider())) return;
    value_ = WhenInside;
    Report();
}

// The module has already dropped the volume: another matching volume the actor is still
// inside keeps it inside.
void ContactCondition::OnTriggerLeft(const engine::Box&, const std::shared_ptr<RelayContactInfo>& contact) {
    if (!contact || !contact->Collider() || !Matches(contact->Collider())) return;
    // With WhenInside false and two matching volumes, leaving the first gives true == false, so
    // false; leaving the second gives false == false, so true.
    value_ = IsInside() == WhenInside;
    Report();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ContactCondition;
    engine::Registration::Class<ContactCondition>("skarvel.ContactCondition")
        .Base<skarvel::ActorCondition>()
        .Field("WhenInside", &ContactCondition::WhenInside)
        .Field("NamePart", &ContactCondition::NamePart)
        .Field("Volume", &ContactCondition::Volume)
        .Field("Triggers", &ContactCondition::Triggers, {.attributes = skarvel::InjectAttribute::Mark()})
        .Constructor<>();
}
