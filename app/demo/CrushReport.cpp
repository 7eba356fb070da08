/*
 * Watches a scene in which a link is told to break, and logs what follows. The first Update
 * attaches event handlers to the listed actors; later ones send the break message, notice when the
 * link is gone, compare sound states and, once the link has broken, wait for the prop to lie
 * still. Actor events are logged from the handlers as they arrive, while the link, the sounds and
 * the prop are polled each frame.
 */
#include "app/demo/CrushReport.h"

#include <algorithm>
#include <memory>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/events/MessageReceivedEventArgs.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "core/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/messages/InteractionCode.h"
#include "world/WorldWords.h"

namespace skarvel {

using engine::Ref;

void CrushReport::Update() {
    const float now = engine::Time::timeSinceLevelLoad();
    // Runs in the first Update only, so an actor added to the list later is not watched. Empty
    // entries and objects without an ActorRoot are skipped.
    if (!watching_) {
        watching_ = true;
        for (const auto& object : actors)
            if (const auto actor = object ? object->GetComponent<ActorRoot>() : Ref<ActorRoot>()) Watch(actor);
    }
    if (!sent_ && now >= breakTime && link) {
        sent_ = true;
        // The name is kept because the link can no longer be asked for it once it is destroyed.
        linkName_ = link->name();
        LOG_INFO(this, "{0} is told to break at {1:F2} s", linkName_, now);
        link->SendMessage(WorldWords::LinkBreakMessage);
    }
    // The reference turns false when the object is destroyed, and that is what counts as broken
    // here. Requiring sent_ keeps a link that was missing from the start from being reported.
    if (sent_ && !broken_ && !link) {
        broken_ = true;
        LOG_INFO(this, "{0} broke at {1:F2} s", linkName_, now);
    }
    ReportSounds();
    if (broken_) ReportRest(now);
}

// Waits until the prop has been still for restSeconds without a break, then logs its place once.
void CrushReport::ReportRest(float now) {
    if (rested_ || !prop) return;
    const auto body = prop->GetComponent<engine::Rigidbody>();
    const auto collider = prop->GetComponent<engine::Collider>();
    if (!body || !collider) return;
    // Any movement or spin above the threshold restarts the wait. With restSeconds at 0.5, a prop
    // still since 4.0 s is reported from 4.5 s on, but a nudge at 4.3 s starts the count afresh.
    if (body->velocity().magnitude() > 0.05f || body->angularVelocity().magnitude() > 0.05f) {
        stillSince_ = -1.0f;
        return;
    }
    // A negative value means not still yet; the level clock starts at zero, so it cannot be
    // mistaken for a time.
    if (stillSince_ < 0.0f) stillSince_ = now;
    if (now - stillSince_ < restSeconds) return;
    // Set before the camera is looked up, so without a main camera the search ends with no line
    // logged.
    rested_ = true;
    const engine::Bounds bounds = collider->bounds();
    const auto camera = engine::Camera::main();
    if (!camera) return;
    // Only two opposite corners of the bounds are projected. Either may land further left or lower
    // on the screen, hence the min and max in the log line.
    const engine::Vector3 low = camera->WorldToScreenPoint(bounds.min());
    const engine::Vector3 high = camera->WorldToScreenPoint(bounds.max());
    LOG_INFO(this, "{0} rests at {1:F2} s with its bottom at y {2:F2}, on screen x {3:F1} to {4:F1}, y {5:F1} to {6:F1}",
             prop->name(), now, bounds.min().y, std::min(low.x, high.x), std::max(low.x, high.x),
             std::min(low.y, high.y), std::max(low.y, high.y));
}

// Attaches handlers for commands, messages, health loss and lock changes, and adds the actor to
// the list that ReportSounds reads. Calling it twice for one actor would log its events twice.
void CrushReport::Watch(const Ref<ActorRoot>& actor) {
    const Ref<CrushReport> self(this);
    // Captured by value, so the handlers log the name the actor had at this moment, whatever it is
    // called later.
    const std::string who = actor->name();
    const auto& events = actor->Events;
    events->GetEvent<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted))
        ->AddHandler(engine::EventHandler<CommandStartedArgs>::FromLambda(
            self, [self, who](const engine::Box&, const std::shared_ptr<CommandStartedArgs>& args) {
                // A command can start without a request, and there is then no text to log.
                if (!args->Request()) return;
                LOG_INFO(self, "{0} runs {1} at {2:F2} s", who, args->Request()->Text(), engine::Time::timeSinceLevelLoad());
            }));
    events->GetEvent<MessageReceivedEventArgs>(ActorEvents::Name(ActorEvents::kMessageReceived))
        ->AddHandler(engine::EventHandler<MessageReceivedEventArgs>::FromLambda(
            self, [self, who](const engine::Box&, const std::shared_ptr<MessageReceivedEventArgs>& args) {
                LOG_INFO(self, "{0} receives {1} from {2} at {3:F2} s", who, static_cast<InteractionCode>(args->Code()),
                         args->Sender(), engine::Time::timeSinceLevelLoad());
            }));
    events->GetEvent<ChangeEventArgs>(ActorEvents::Name(ActorEvents::kHealthDecreased))
        ->AddHandler(engine::EventHandler<ChangeEventArgs>::FromLambda(
            self, [self, who](const engine::Box&, const std::shared_ptr<ChangeEventArgs>& args) {
                LOG_INFO(self, "{0} health {1} -> {2}", who, args->OldValue(), args->NewValue());
            }));
    events->GetEvent<LockChangedEventArgs>(ActorEvents::Name(ActorEvents::kLockChanged))
        ->AddHandler(engine::EventHandler<LockChangedEventArgs>::FromLambda(
            self, [self, who](const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
                LOG_INFO(self, "{0} lock {1} {2} at {3:F2} s", who, args->Key, args->Free ? "free" : "locked",
                         engine::Time::timeSinceLevelLoad());
            }));
    watched_.push_back(actor);
}

// Logs a sound when its playing state differs from the one seen on the previous frame. A sound
// that starts and ends between two frames goes unnoticed.
void CrushReport::ReportSounds() {
    // Sounds join an actor's table as their definitions start, so the table is read every frame.
    for (const auto& actor : watched_) {
        // Actors destroyed since Watch stay in the list and are skipped.
        if (!actor) continue;
        const auto player = actor->GetModule<ActorSoundPlayer>();
        for (const auto& entry : player->Sounds) {
            // Matched by actor and name together, as two actors may use the same sound name.
            auto sound = std::find_if(sounds_.begin(), sounds_.end(),
                                      [&](const Sound& s) { return s.actor == actor && s.name == entry.Key; });
            // A new entry starts as not playing, so a sound already playing when first seen is
            // logged as "plays" and a silent one logs nothing.
            if (sound == sounds_.end()) sound = sounds_.insert(sounds_.end(), Sound{actor, entry.Key, false});
            const bool playing = player->IsPlaying(entry.Value);
            if (playing == sound->playing) continue;
            sound->playing = playing;
            LOG_INFO(this, "{0} sound {1} {2} at {3:F2} s", actor->name(), entry.Key, playing ? "plays" : "ends",
                     engine::Time::timeSinceLevelLoad());
        }
    }
}

} // namespace skarvel

// The names given here are the ones under which the engine knows the fields, so a renamed member
// should keep its string.
ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::CrushReport>("skarvel.CrushReport")
        .Base<engine::MonoBehaviour>()
        .Field("link", &skarvel::CrushReport::link)
        .Field("breakTime", &skarvel::CrushReport::breakTime)
        .Field("actors", &skarvel::CrushReport::actors)
        .Field("prop", &skarvel::CrushReport::prop)
        .Field("restSeconds", &skarvel::CrushReport::restSeconds);
}
