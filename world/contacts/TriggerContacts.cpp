/*
 * Maintains a set of trigger volumes from the actor's enter and exit events and answers questions
 * about it. OnCreated binds both handlers, which add or remove the collider of each event that
 * passes IsLiveTrigger. Name queries also clean the set, dropping volumes destroyed since they
 * were entered.
 */
#include "world/contacts/TriggerContacts.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Collider;
using engine::Ref;

namespace {

bool IsLiveTrigger(const std::shared_ptr<RelayContactInfo>& contact) {
    return contact && contact->Collider() && contact->Collider()->isTrigger();
}

} // namespace

void TriggerContacts::OnCreated() {
    ActorModule::OnCreated();
    using Handler = engine::EventHandler<RelayContactInfo>;
    // shared_from_this needs the module to be owned by a shared_ptr already, so this cannot move
    // into a constructor.
    const auto self = std::static_pointer_cast<TriggerContacts>(shared_from_this());
    Events->Listen<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerEnter),
                                     Handler::Bind<&TriggerContacts::OnTriggerEntered>(self), true);
    Events->Listen<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerExit),
                                     Handler::Bind<&TriggerContacts::OnTriggerLeft>(self), true);
}

bool TriggerContacts::ContainsNamed(std::string_view text) {
    bool found = false;
    // Destroyed volumes are gathered first, because removing them inside the loop would change the
    // set being walked.
    std::vector<Ref<Collider>> destroyed;
    for (const Ref<Collider>& volume : Contacts) {
        // The loop goes on after a match, so destroyed volumes further along are collected too.
        if (!volume) destroyed.push_back(volume);
        else if (!found && NameContains(*volume, text)) found = true;
    }
    for (const Ref<Collider>& volume : destroyed) Contacts.Remove(volume);
    return found;
}

bool TriggerContacts::NameContains(const Collider& collider, std::string_view text) {
    // Needed for an empty name: std::search would return begin, which there equals end, and the
    // test below would report no match.
    if (text.empty()) return true;
    const std::string& name = collider.name();
    const auto sameLetter = [](char a, char b) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for non-ASCII letters. With this comparison "zone" is found in "DoorZone".
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(name.begin(), name.end(), text.begin(), text.end(), sameLetter) != name.end();
}

void TriggerContacts::OnTriggerEntered(const engine::Box&, const std::shared_ptr<RelayContactInfo>& contact) {
    // Being a set, it holds a volume once however often it is entered, and one exit removes it.
    if (IsLiveTrigger(contact)) Contacts.Add(contact->Collider());
}

void TriggerContacts::OnTriggerLeft(const engine::Box&, const std::shared_ptr<RelayContactInfo>& contact) {
    if (IsLiveTrigger(contact)) Contacts.Remove(contact->Collider());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TriggerContacts;
    engine::Registration::Class<TriggerContacts>("skarvel.TriggerContacts")
        .Base<skarvel::ActorModule>()
        .Constructor<>();
}
