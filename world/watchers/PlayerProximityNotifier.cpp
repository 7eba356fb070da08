/*
 * Turns the player's distance into interaction events, one for each change between near and away.
 * The lifecycle methods all lead to Check, which compares the new answer with Near and stays
 * silent when they agree. Started holds back checks from OnEnable and Update until FirstCheck has
 * begun.
 */
#include "world/watchers/PlayerProximityNotifier.h"

#include <cmath>
#include <vector>

#include "core/routines/CoroutineUtil.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "framework/events/InteractionEventArgs.h"
#include "framework/objects/KeyObjects.h"

namespace skarvel {

using engine::Ref;

void PlayerProximityNotifier::Awake() {
    // An event needs a Subject or a Key to be of use, so without both the notifier turns itself
    // off.
    if (!Subject && Key.empty()) set_enabled(false);
    if (!Sensor) Sensor = std::make_shared<SensorSettings>();
}

void PlayerProximityNotifier::Start() { StartCoroutine(FirstCheck(Ref<PlayerProximityNotifier>(this))); }

engine::Routine PlayerProximityNotifier::FirstCheck(Ref<PlayerProximityNotifier> self) {
    self->Started = true;
    co_yield CoroutineUtil::FixedUpdateWait();
    // The notifier may be destroyed during the wait, hence the test.
    if (self) self->Check(true);
}

void PlayerProximityNotifier::OnEnable() {
    if (Started) Check(true);
}

// Passing false treats the player as absent, so a notifier that was near announces the departure
// and one that was not says nothing.
void PlayerProximityNotifier::OnDisable() { Check(false); }

void PlayerProximityNotifier::Update() {
    if (Started && std::isfinite(Radius)) Check(true);
}

void PlayerProximityNotifier::Check(bool active) {
    const auto player = active ? KeyObjects::GetPrimary() : Ref<engine::GameObject>();
    bool near = static_cast<bool>(player);
    // Comparing squares avoids a root. With Radius 5, an offset of (3, 4, 0) gives 25 <= 25, so
    // the edge counts as near.
    if (near && std::isfinite(Radius))
        near = (player->transform()->position() - transform()->position()).sqrMagnitude() <= Radius * Radius;
    if (near == Near) return;
    // Stored before publishing, so a listener that causes another Check does not set off the same
    // event again.
    Near = near;
    auto extra = std::make_shared<std::vector<Ref<engine::GameObject>>>(std::vector<Ref<engine::GameObject>>{Subject});
    GameEvents::Bus().Publish(GameEvents::kObjectInteraction, engine::Box(Ref<PlayerProximityNotifier>(this)),
                              std::make_shared<InteractionEventArgs>(near, engine::Box(gameObject()), engine::Box(Sensor),
                                                                     engine::Box(Key), engine::Box(std::move(extra))));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::PlayerProximityNotifier;
    engine::Registration::Class<PlayerProximityNotifier>("skarvel.PlayerProximityNotifier")
        .Base<engine::Object>()
        .Field("Subject", &PlayerProximityNotifier::Subject)
        .Field("Key", &PlayerProximityNotifier::Key)
        .Field("Sensor", &PlayerProximityNotifier::Sensor)
        .Field("Radius", &PlayerProximityNotifier::Radius)
        .Field("Started", &PlayerProximityNotifier::Started)
        .Field("Near", &PlayerProximityNotifier::Near);
}
