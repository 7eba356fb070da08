/*
 * Switches off collisions between named sets of colliders while the components that ask for it are
 * enabled. Enabling a component publishes its colliders under its name, switches off the pairs
 * with listed groups already present, then subscribes to hear of later ones; disabling runs the
 * opposite steps. Both paths end in SetIgnored, which works pair by pair through CollisionIgnore.
 * The registry and its event are shared by all components, which is how one learns of another's
 * colliders.
 */
#include "core/physics/CollisionGroup.h"

#include <algorithm>
#include <limits>

#include "core/log/Log.h"
#include "core/physics/CollisionIgnore.h"
#include "core/text/StringUtil.h"
#include "engine/lang/StaticState.h"
#include "engine/lang/Type.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Collider;
using engine::Ref;

namespace {

using Registry = engine::Dictionary<std::string, CollisionGroup::Colliders, engine::OrdinalIgnoreCaseHash,
                                    engine::OrdinalIgnoreCaseEqual>;

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

CollisionGroup::RegistryEvent& TheEvent() {
    static CollisionGroup::RegistryEvent event;
    return event;
}

// Runs during static initialization for its effect: the first callback empties the registry and
// drops the event's subscribers, the second reports whether both are empty.
[[maybe_unused]] const bool registryReset = engine::StaticState::Register(
    "CollisionGroup.registry",
    [] {
        TheRegistry().Clear();
        TheEvent().Clear();
    },
    [] { return TheRegistry().Count() == 0 && !TheEvent().HasItems(); });

// Stricter than CollisionIgnore::IsUsable, since the collider must also be enabled.
bool Usable(const Ref<Collider>& collider) {
    return collider && collider->enabled() && collider->gameObject()->activeInHierarchy();
}

} // namespace

CollisionGroup::RegistryEvent& CollisionGroup::RegistryChanged() { return TheEvent(); }

// The result points at the live list, so a caller that may trigger registry changes copies it
// first, as ApplyToGroup does.
const CollisionGroup::Colliders* CollisionGroup::Registered(const std::string& name) {
    Registry& registry = TheRegistry();
    return registry.ContainsKey(name) ? &registry.Get(name) : nullptr;
}

void CollisionGroup::Register(const std::string& name, const Colliders& colliders) {
    Registry& registry = TheRegistry();
    if (!registry.ContainsKey(name)) registry.Add(name, {});
    Colliders& list = registry.Get(name);
    // Duplicates are kept: registering A twice stores it twice, and one Unregister of A drops
    // both.
    list.insert(list.end(), colliders.begin(), colliders.end());
    if (TheEvent().HasItems()) TheEvent().Invoke(name, true, colliders);
}

void CollisionGroup::Unregister(const std::string& name, const Colliders& colliders) {
    Registry& registry = TheRegistry();
    if (!registry.ContainsKey(name)) {
        LOG_WARN(engine::Type::Of<CollisionGroup>(), "Collision group {0} was never registered", name);
        return;
    }
    Colliders& list = registry.Get(name);
    // The name stays in the registry even when its list becomes empty, so a later Unregister of it
    // does not warn.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<Collider>& collider) {
                                  return std::find(colliders.begin(), colliders.end(), collider) != colliders.end();
                              }),
               list.end());
    if (TheEvent().HasItems()) TheEvent().Invoke(name, false, colliders);
}

void CollisionGroup::ApplyToGroup(const std::string& name, bool ignore, const Colliders& colliders) {
    const Colliders* registered = Registered(name);
    if (!registered || registered->empty()) return;
    const Colliders others = *registered;  // the calls below may change the registry
    SetIgnored(ignore, colliders, others);
}

void CollisionGroup::SetIgnored(bool ignore, const Colliders& a, const Colliders& b) {
    for (const auto& first : a) {
        if (!Usable(first)) continue;
        for (const auto& second : b) {
            if (!Usable(second)) continue;
            // An infinite time gives an infinite expiry, which the clock never passes, so the
            // restorer does not end the pair by time.
            if (ignore)
                CollisionIgnore::IgnoreFor(first, second, std::numeric_limits<float>::infinity());
            else
                CollisionIgnore::Restore(first, second);
        }
    }
}

void CollisionGroup::OnEnable() {
    // Collected once and kept, so OnDisable unregisters the same colliders; children added later
    // are not picked up.
    if (!colliders_) colliders_ = GetComponentsInChildren<Collider>();
    if (!ignoreNames_ && !ignoreList.empty()) ignoreNames_ = StringUtil::SplitNonEmpty(ignoreList);
    // Without colliders nothing is registered or subscribed, and OnDisable leaves at the same
    // test.
    if (colliders_->empty()) return;
    if (!groupName.empty()) Register(groupName, *colliders_);
    if (ignoreNames_)
        for (const std::string& name : *ignoreNames_) ApplyToGroup(name, true, *colliders_);
    // Subscribed last, so the component's own Register above does not call its handler.
    TheEvent() += RegistryEvent::HandlerType::Bind<&CollisionGroup::OnRegistryChanged>(this);
}

void CollisionGroup::OnDisable() {
    if (!colliders_ || colliders_->empty()) return;
    if (!groupName.empty()) Unregister(groupName, *colliders_);
    if (ignoreNames_)
        for (const std::string& name : *ignoreNames_) ApplyToGroup(name, false, *colliders_);
    TheEvent() -= RegistryEvent::HandlerType::Bind<&CollisionGroup::OnRegistryChanged>(this);
}

void CollisionGroup::OnRegistryChanged(const std::string& name, const bool& registered, const Colliders& colliders) {
    if (!ignoreNames_) return;
    if (std::find(ignoreNames_->begin(), ignoreNames_->end(), name) == ignoreNames_->end()) return;
    // The event's flag doubles as the ignore flag: a group that appears is ignored, one that
    // leaves is restored.
    SetIgnored(registered, *colliders_, colliders);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::CollisionGroup>("skarvel.CollisionGroup")
        .Base<engine::MonoBehaviour>()
        .Field("groupName", &skarvel::CollisionGroup::groupName)
        .Field("ignoreList", &skarvel::CollisionGroup::ignoreList);
}
