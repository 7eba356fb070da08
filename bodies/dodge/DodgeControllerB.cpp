/*
 * Keeps the tracked bodies in a vector searched by transform and describes this controller to
 * reflection. DodgeBehaviour drives the store: it looks a body up, adds it when the lookup gives
 * null, and walks a copied key list while removing. Lookups are linear, and a pointer from
 * FindTracked holds only until the next add or remove.
 */
#include "bodies/dodge/DodgeControllerB.h"

#include <algorithm>

#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/sensing/ProximitySensor.h"
#include "bodies/dodge/DodgeRegistration.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

// Equal x and y give a fixed delay.
float DodgeControllerB::DrawDelay() const { return engine::Random::Range(DelayRange.x, DelayRange.y); }

TargetData* DodgeControllerB::FindTracked(const engine::Ref<engine::Transform>& transform) {
    const auto found = std::find_if(tracked.begin(), tracked.end(),
                                    [&transform](const TargetDataStruct& entry) { return entry.transform == transform; });
    // Points at the element itself, so changes to seen, inSight or velocity stay in the list.
    return found == tracked.end() ? nullptr : &*found;
}

// Does not look for duplicates: OnNearObjects calls FindTracked first, which keeps one entry per
// transform.
void DodgeControllerB::AddTracked(const engine::Ref<engine::Transform>& transform, const TargetData& data) {
    TargetDataStruct entry;
    // Copies just the TargetData part of the entry; the transform is not in it and is set
    // separately.
    static_cast<TargetData&>(entry) = data;
    entry.transform = transform;
    tracked.push_back(entry);
}

void DodgeControllerB::RemoveTracked(const engine::Ref<engine::Transform>& transform) {
    // Later entries move up and keep their order, so pointers taken earlier no longer fit.
    std::erase_if(tracked, [&transform](const TargetDataStruct& entry) { return entry.transform == transform; });
}

void DodgeControllerB::CopyTrackedKeys(std::vector<engine::Ref<engine::Transform>>& keys) const {
    keys.clear();
    for (const TargetDataStruct& entry : tracked) keys.push_back(entry.transform);
}

} // namespace skarvel

// DodgeBehaviour's fields are registered through B, as the base named here is ActorBehaviour.
ENGINE_REGISTRATION {
    using namespace skarvel;
    using B = DodgeControllerB;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    RegisterSpeedLimit<B::SpeedLimit>("skarvel.DodgeControllerB.SpeedLimit");
    RegisterDodgeReaction<B::Reaction>("skarvel.DodgeControllerB.Reaction");
    engine::Registration::Class<B>("skarvel.DodgeControllerB")
        .Base<ActorBehaviour>()
        .Field("ReactionCommands", &B::ReactionCommands)
        .Field("Reactions", &B::Reactions)
        .Field("WatchedTags", &B::WatchedTags)
        .Field("SightRange", &B::SightRange)
        .Field("Sight", &B::Sight)
        .Field("PathTest", &B::PathTest)
        .Field("MinSpeed", &B::MinSpeed)
        .Field("GlobalCooldown", &B::GlobalCooldown)
        .Field("ReactionCooldown", &B::ReactionCooldown)
        .Field("DelayRange", &B::DelayRange)
        .Field("IgnoreChance", &B::IgnoreChance)
        .Field("Sensor", &B::Sensor)
        .Field("DefaultMaxSpeed", &B::DefaultMaxSpeed)
        .Field("MaxAccel", &B::MaxAccel)
        .Field("SpeedLimits", &B::SpeedLimits)
        .Field("Sensing", &B::Sensing, inject)
        .Field("Orientation", &B::Orientation, inject)
        .Field("Runner", &B::Runner, inject)
        .Field("Awareness", &B::Awareness, inject);
}
