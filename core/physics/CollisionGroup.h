#pragma once
// Puts the colliders of its object (and children) into a named group and makes them
// ignore, for good, the colliders of the groups it lists. A static registry of group
// names and its change event let groups appear and disappear in any order: a group
// enabled later is ignored by those that list it, and disabling either side restores.

#include <optional>
#include <string>
#include <vector>

#include "core/events/EventSlot.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/physics/Collider.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CollisionGroup : public engine::MonoBehaviour {
public:
    using Colliders = std::vector<engine::Ref<engine::Collider>>;
    /// The registry event: (group name, registered, the colliders added or removed).
    using RegistryEvent = EventSlot<std::string, bool, Colliders>;

    /// The name this object's colliders register under; empty for none.
    std::string groupName;
    /// The names of the groups to ignore, in one text.
    std::string ignoreList;

    /// Appends colliders to the name's list (creating it) and raises RegistryChanged (name, true, colliders).
    static void Register(const std::string& name, const Colliders& colliders);
    /// Removes the colliders from the name's list and raises RegistryChanged (name, false, colliders);
    /// a name never registered logs a warning instead.
    static void Unregister(const std::string& name, const Colliders& colliders);
    /// SetIgnored between colliders and the name's registered list, when it has any.
    static void ApplyToGroup(const std::string& name, bool ignore, const Colliders& colliders);
    /// Ignores (for good) or restores every pair of usable colliders of a and b.
    static void SetIgnored(bool ignore, const Colliders& a, const Colliders& b);
    /// Raised after the registry changed.
    static RegistryEvent& RegistryChanged();
    /// The colliders registered under a name (case-insensitive), or null.
    static const Colliders* Registered(const std::string& name);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRegistryChanged(const std::string& name, const bool& registered, const Colliders& colliders);

    std::optional<Colliders> colliders_;
    std::optional<std::vector<std::string>> ignoreNames_;
};

} // namespace skarvel
