/*
 * Works out what a scripted creature aims at and passes two process-wide events on to its hooks.
 * The aim is looked up afresh on each call along a chain of references, so clearing one link lets
 * the next take over. OnEnable and OnDisable share Subscribe, which keeps adding and removing in
 * step.
 */
#include "world/targets/PlayerTargetBehaviour.h"

#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "framework/objects/KeyObjects.h"

namespace skarvel {

using engine::Ref;
using engine::Transform;

// An override counts as a player too, so this can be true while no player object exists.
bool PlayerTargetBehaviour::HasPlayer() const {
    return static_cast<bool>(KeyObjects::GetPrimary()) || static_cast<bool>(PlayerOverride);
}

Ref<Transform> PlayerTargetBehaviour::GetTarget() const {
    // TriggerVolume writes and clears this field, so once it is cleared the creature falls back to
    // SecondaryTarget or the player.
    if (Target) return Target;
    if (SecondaryTarget) return SecondaryTarget;
    return GetPlayerTransform();
}

Ref<Transform> PlayerTargetBehaviour::GetPlayerTransform() const {
    if (PlayerOverride) return PlayerOverride;
    if (const auto player = KeyObjects::GetPrimary()) return player->transform();
    return {};
}

void PlayerTargetBehaviour::OnEnable() { Subscribe(true); }
void PlayerTargetBehaviour::OnDisable() { Subscribe(false); }

// Removing builds its handlers anew, so they must bind the same methods and the same object as the
// adding call.
void PlayerTargetBehaviour::Subscribe(bool add) {
    using Handler = engine::EventHandler<engine::EventArgs>;
    // By Ref: the process-wide bus outlives the creature, and a dead one is skipped.
    const Ref<PlayerTargetBehaviour> self(this);
    GameEvents::Bus().Subscribe<engine::EventArgs>(GameEvents::kPlayerDied,
                                                   Handler::Bind<&PlayerTargetBehaviour::OnPlayerDied>(self), add);
    GameEvents::Bus().Subscribe<engine::EventArgs>(GameEvents::kLevelExitRequested,
                                                   Handler::Bind<&PlayerTargetBehaviour::OnExitRequested>(self), add);
}

void PlayerTargetBehaviour::OnPlayerDied(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    // Raised before the check, so the event is remembered even when the hook is skipped, and
    // OnFirstEvent already sees the flag set.
    FirstEventSeen = true;
    if (isActiveAndEnabled()) OnFirstEvent();
}

void PlayerTargetBehaviour::OnExitRequested(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    SecondEventSeen = true;
    // An inactive creature gets no late call when it is enabled again; only SecondEventSeen tells
    // it what it missed.
    if (isActiveAndEnabled()) OnSecondEvent();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::PlayerTargetBehaviour;
    engine::Registration::Class<PlayerTargetBehaviour>("skarvel.PlayerTargetBehaviour")
        .Base<engine::Object>()
        .Field("Target", &PlayerTargetBehaviour::Target)
        .Field("SecondaryTarget", &PlayerTargetBehaviour::SecondaryTarget)
        .Field("PlayerOverride", &PlayerTargetBehaviour::PlayerOverride)
        .Field("FirstEventSeen", &PlayerTargetBehaviour::FirstEventSeen)
        .Field("SecondEventSeen", &PlayerTargetBehaviour::SecondEventSeen);
}
