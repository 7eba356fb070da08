#pragma once
// Remembers the trigger volumes the actor is inside, from the relay's trigger events.
// Volumes the actor was already inside when the module was made are missing until
// they are entered again.

#include <string_view>

#include "actors/events/ContactInfo.h"
#include "actors/modules/ActorModule.h"
#include "engine/collections/HashSet.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

namespace skarvel {

class TriggerContacts : public ActorModule {
public:
    /// The trigger volumes the actor is inside, by reference, so a destroyed one can still be taken out.
    engine::HashSet<engine::Ref<engine::Collider>> Contacts;

    /// Listens to the trigger events for the rest of the actor's life.
    void OnCreated() override;

    bool Contains(const engine::Ref<engine::Collider>& collider) const { return Contacts.Contains(collider); }
    /// Whether a live volume's name contains text, ignoring case; destroyed volumes leave the set.
    bool ContainsNamed(std::string_view text);

    /// Whether the collider's name contains text, ignoring case (an empty text is in every name).
    static bool NameContains(const engine::Collider& collider, std::string_view text);

private:
    void OnTriggerEntered(const engine::Box& sender, const std::shared_ptr<RelayContactInfo>& contact);
    void OnTriggerLeft(const engine::Box& sender, const std::shared_ptr<RelayContactInfo>& contact);
};

} // namespace skarvel
