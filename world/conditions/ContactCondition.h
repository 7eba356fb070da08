#pragma once
// True while the actor is (or, with WhenInside false, is not) inside a given trigger
// volume, or inside any volume whose name contains NamePart.

#include <memory>
#include <optional>
#include <string>

#include "actors/conditions/ActorCondition.h"
#include "actors/events/ContactInfo.h"
#include "engine/physics/Collider.h"

namespace skarvel {

class TriggerContacts;

class ContactCondition : public ActorCondition {
public:
    bool WhenInside = false;
    /// Matched against the volume's name, ignoring case; absent matches no name, empty every name.
    std::optional<std::string> NamePart;
    /// The volume, when one is meant; it wins over NamePart.
    engine::Ref<engine::Collider> Volume;
    /// Injected.
    std::shared_ptr<TriggerContacts> Triggers;

    /// Copies WhenInside and NamePart, not Volume.
    std::shared_ptr<ActorCondition> Clone() const override;
    /// Reads the contacts the actor has now, then follows its trigger events.
    void Initialize(const engine::Ref<ActorRoot>& actor) override;
    bool Value() const override { return value_; }
    void set_Value(bool value) override { value_ = value; }

private:
    bool IsInside();
    bool Matches(const engine::Ref<engine::Collider>& collider) const;
    void Report();
    void OnTriggerEntered(const engine::Box& sender, const std::shared_ptr<RelayContactInfo>& contact);
    void OnTriggerLeft(const engine::Box& sender, const std::shared_ptr<RelayContactInfo>& contact);

    bool value_ = false;
};

} // namespace skarvel
