/*
 * Supplies the dictionary side of the tracked body store and describes the controller, its speed
 * limits and its reactions to reflection. DodgeBehaviour calls CopyTrackedKeys for a list to walk,
 * then FindTracked for the entry behind each key. Entries are changed in place through the
 * returned pointer, so it has to lead to the stored value and not to a copy.
 */
#include "bodies/dodge/DodgeController.h"

#include "actors/modules/InjectAttribute.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/sensing/ProximitySensor.h"
#include "bodies/dodge/DodgeRegistration.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

TargetData* DodgeController::FindTracked(const engine::Ref<engine::Transform>& transform) {
    // Null tells OnNearObjects that the body is new and has to be added, so a missing key must not
    // create an entry.
    return tracked.ContainsKey(transform) ? &tracked.Get(transform) : nullptr;
}

void DodgeController::CopyTrackedKeys(std::vector<engine::Ref<engine::Transform>>& keys) const {
    // The caller reuses its list, so keys from an earlier walk have to go first.
    keys.clear();
    for (const auto& entry : tracked) keys.push_back(entry.Key);
}

} // namespace skarvel

// The base named here is ActorBehaviour, so the fields inherited from DodgeBehaviour are listed
// along with the controller's own. Those marked with inject are the ones the header calls
// injected.
ENGINE_REGISTRATION {
    using namespace skarvel;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    RegisterSpeedLimit<SpeedLimit>("skarvel.SpeedLimit");
    RegisterDodgeReaction<DodgeController::Reaction>("skarvel.DodgeController.Reaction");
    engine::Registration::Class<DodgeController>("skarvel.DodgeController")
        .Base<ActorBehaviour>()
        .Field("WatchedTags", &DodgeController::WatchedTags)
        .Field("ReactionCommands", &DodgeController::ReactionCommands)
        .Field("Reactions", &DodgeController::Reactions)
        .Field("GlobalCooldown", &DodgeController::GlobalCooldown)
        .Field("ReactionCooldown", &DodgeController::ReactionCooldown)
        .Field("PathTest", &DodgeController::PathTest)
        .Field("SightRange", &DodgeController::SightRange)
        .Field("Sight", &DodgeController::Sight)
        .Field("MinSpeed", &DodgeController::MinSpeed)
        .Field("Sensor", &DodgeController::Sensor)
        .Field("DelayRange", &DodgeController::DelayRange)
        .Field("IgnoreChance", &DodgeController::IgnoreChance)
        .Field("OwnScale", &DodgeController::OwnScale)
        .Field("BodyBlend", &DodgeController::BodyBlend)
        .Field("RadiusShrink", &DodgeController::RadiusShrink)
        .Field("DefaultMaxSpeed", &DodgeController::DefaultMaxSpeed)
        .Field("MaxAccel", &DodgeController::MaxAccel)
        .Field("SpeedLimits", &DodgeController::SpeedLimits)
        .Field("Sensing", &DodgeController::Sensing, inject)
        .Field("Orientation", &DodgeController::Orientation, inject)
        .Field("Runner", &DodgeController::Runner, inject)
        .Field("Awareness", &DodgeController::Awareness, inject);
}
