/*
 * Keeps a flag telling whether a watched health level is outside the band, and raises an event
 * when that flag flips. Initialize picks the actor to watch, takes a first reading and subscribes;
 * from then on OnChanged works from the new level carried in the event arguments.
 */
#include "world/health/HealthBandCondition.h"

#include "actors/events/ActorEventBus.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "framework/objects/KeyObjects.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

// Only the settings are copied. The flag, the subscription and the watched actor belong to one
// instance, so a clone needs its own Initialize.
std::shared_ptr<ActorCondition> HealthBandCondition::Clone() const {
    auto copy = std::make_shared<HealthBandCondition>();
    copy->UsePlayer = UsePlayer;
    copy->Low = Low;
    copy->High = High;
    return copy;
}

void HealthBandCondition::Initialize(const engine::Ref<ActorRoot>& actor) {
    ActorCondition::Initialize(actor);
    watched_ = actor;
    if (UsePlayer) {
        const auto player = KeyObjects::GetPrimary();
        if (player && player == actor->gameObject()) {
            LOG_ERROR(actor, "A health band condition of the player cannot watch the player.");
            // Leaves before Subscribe, so this condition hears no health events.
            return;
        }
        if (!player) {
            LOG_ERROR(actor, "A health band condition found no player; {0} watches itself.", actor->gameObject()->name());
        } else if (const auto root = player->GetComponent<ActorRoot>()) {
            watched_ = root;
        } else {
            LOG_ERROR(actor, "The player {0} is no actor; {1} watches itself.", player->name(), actor->gameObject()->name());
        }
    }
    // The first reading sets the flag without raising an event. If the watched actor is not
    // initialised yet, the flag waits for the first health change.
    if (watched_->Initialized()) value_ = Outside(watched_->GetModule<HealthLevel>()->Level());
    Subscribe(true);
}

void HealthBandCondition::Subscribe(bool add) {
    // Makes repeated calls harmless: a second add or a second removal ends here.
    if (subscribed_ == add) return;
    subscribed_ = add;
    const auto handler =
        engine::EventHandler<ChangeEventArgs>::Bind<&HealthBandCondition::OnChanged>(WeakSelf<HealthBandCondition>());
    if (UsePlayer) {
        GameEvents::Bus().Subscribe<ChangeEventArgs>(GameEvents::kHealthDecreased, handler, add);
        GameEvents::Bus().Subscribe<ChangeEventArgs>(GameEvents::kHealthIncreased, handler, add);
    } else if (Events) {
        Events->Listen(GameEvents::kHealthDecreased, handler, add);
        Events->Listen(GameEvents::kHealthIncreased, handler, add);
    }
}

void HealthBandCondition::OnChanged(const engine::Box& sender, const std::shared_ptr<ChangeEventArgs>& args) {
    if (!Actor()) {
        Subscribe(false);
        return;
    }
    if (!args) return;
    // The process-wide bus carries the changes of other actors too. HealthLevel publishes there
    // with its actor as sender, so the sender picks out the watched one.
    if (UsePlayer && (!watched_ || !sender.Is<ActorRoot>() || sender.As<engine::Ref<ActorRoot>>() != watched_)) return;
    const bool outside = Outside(args->NewValue());
    // Only crossings are reported. With Low 3 and High 7, going from 5 to 8 activates, 8 to 9 is
    // silent, and 9 to 7 deactivates, as the bounds themselves are inside.
    if (outside == value_) return;
    value_ = outside;
    if (value_) RaiseActivated();
    else RaiseDeactivated();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::HealthBandCondition;
    engine::Registration::Class<HealthBandCondition>("skarvel.HealthBandCondition")
        .Base<skarvel::ActorCondition>()
        .Field("UsePlayer", &HealthBandCondition::UsePlayer)
        .Field("Low", &HealthBandCondition::Low)
        .Field("High", &HealthBandCondition::High)
        .Constructor<>();
}
