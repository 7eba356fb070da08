/*
 * Keeps one object per entry key in Instances and switches it on and off, making it on first need.
 * Activate goes through GetOrCreate unless the part is already registered, and Deactivate finds
 * the object again by key alone. Switching off keeps the object stored, so the next Activate
 * reuses it. Registration is a separate set that decides which parts the command runner knows.
 */
#include "actors/states/StateObjectSet.h"

#include "actors/components/ActorPart.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "actors/runner/CommandRunner.h"
#include "core/log/Log.h"
#include "core/objects/InstantiateUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

using engine::Box;
using engine::Ref;

void StateObjectSet::RegisterPart(const Ref<ActorPart>& part) {
    // Add fails on a duplicate, and the early return then keeps the runner from getting the same
    // provider twice.
    if (!Parts.Add(part)) {
        LOG_WARN(Box(Actor), "The part {0} is already registered with the actor {1}.", part->gameObject()->name(),
                 Actor->name());
        return;
    }
    Runner->AddProvider(SharedHandle(part));
}

void StateObjectSet::UnregisterPart(const Ref<ActorPart>& part) {
    Parts.Remove(part);
    Runner->RemoveProvider(SharedHandle(part));
}

bool StateObjectSet::IsActive(const std::string& key) const {
    Ref<ActorPart> part;
    // An object that is on itself but sits under an inactive parent counts as not active.
    return Instances.TryGetValue(key, part) && part && part->gameObject()->activeInHierarchy();
}

const Ref<engine::Transform>& StateObjectSet::EnsureHolder() {
    if (!Holder) {
        Holder = engine::GameObject::Create(kHolderName)->transform();
        Holder->SetParent(Actor->transform(), true);
    }
    return Holder;
}

// Only copies of prefabs go under the holder: a part the level placed stays where it is.
Ref<ActorPart> StateObjectSet::GetOrCreate(const std::string& key, const Ref<ActorPart>& part) {
    Ref<ActorPart> stored;
    // The key decides, not the part: once a live object is stored, a different part passed with
    // the same key is ignored. A destroyed object fails the check and is replaced.
    if (Instances.TryGetValue(key, stored) && stored) return stored;
    if (!part) return {};
    stored = part;
    // Having no parent is what marks a part as a prefab here; a part with a parent is stored as it
    // is.
    if (!part->transform()->parent()) {
        stored = InstantiateUtil::InstantiateUnder(part, EnsureHolder()->gameObject());
        const std::string partName = part->gameObject()->name();
        // A part "Torch" under the key "Light" becomes "Torch [Light]"; under the key "Torch" it
        // stays "Torch".
        stored->gameObject()->set_name(partName == key ? partName : partName + kOpening + key + kClosing);
        stored->AttachTo(Actor);
    }
    Instances.Set(key, stored);
    return stored;
}

Ref<ActorPart> StateObjectSet::Activate(const std::string& key, const Ref<ActorPart>& part) {
    // An enabled part is kept under its key too, so leaving its state switches it off.
    if (IsRegistered(part)) {
        Ref<ActorPart> stored;
        if (Instances.TryGetValue(key, stored) && stored) return stored;
        Instances.Set(key, part);
        return part;
    }
    const Ref<ActorPart> made = GetOrCreate(key, part);
    if (made) made->gameObject()->SetActive(true);
    return made;
}

void StateObjectSet::Deactivate(const std::string& key) {
    Ref<ActorPart> part;
    if (!Instances.TryGetValue(key, part) || !part) {
        LOG_INFO(Box(Actor), "No object of the key {0} was made on the actor {1}.", key, Actor->name());
        return;
    }
    // Only an unregistered part that is off gets this early return; a registered one is always set
    // inactive below.
    if (!IsRegistered(part) && !part->gameObject()->activeSelf()) {
        LOG_INFO(Box(Actor), "The part {0} of the actor {1} is off already.", part->gameObject()->name(), Actor->name());
        return;
    }
    part->gameObject()->SetActive(false);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::StateObjectSet;
    engine::Registration::Class<StateObjectSet>("skarvel.StateObjectSet")
        .Base<skarvel::ActorModule>()
        .Field("Runner", &StateObjectSet::Runner, {.attributes = skarvel::InjectAttribute::Mark()})
        .Constructor<>();
}
