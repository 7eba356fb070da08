/*
 * On fixed steps after the component has started, raises the drop request once the delay has
 * passed and logs the ground object when it differs from the last one logged. The request goes out
 * on the actor's event bus, while the hop is set directly on the rigid body and the ground is
 * polled from the injected module.
 */
#include "app/demo/Dropper.h"

#include <string>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "core/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;

void Dropper::FixedUpdate() {
    if (!IsStarted()) return;
    if (!asked_ && engine::Time::timeSinceLevelLoad() >= delay) AskToDrop();
    ReportGround();
}

void Dropper::AskToDrop() {
    asked_ = true;
    LOG_INFO(Ref<Dropper>(this), "{0} asks to drop at {1:F2} s", name(), engine::Time::timeSinceLevelLoad());
    Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kDropRequest))
        ->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
    // A body resting on the platform touches it anew only after leaving it.
    if (auto body = GetComponent<engine::Rigidbody>()) {
        // Only the vertical part is replaced, so sideways motion carries on.
        auto velocity = body->velocity();
        velocity.y = hopSpeed;
        body->set_velocity(velocity);
    }
}

void Dropper::ReportGround() {
    // The reported_ flag lets the first pass log even with no ground, since a null ground would
    // equal the initial lastGround_.
    if (!Ground || (reported_ && Ground->GroundObject == lastGround_)) return;
    reported_ = true;
    lastGround_ = Ground->GroundObject;
    // Kept if no clip is enabled; with several enabled, the last in the model's order is named.
    std::string playing = "nothing";
    if (model)
        for (const auto& state : *model)
            if (state && state->enabled()) playing = state->name();
    LOG_INFO(Ref<Dropper>(this), "{0} ground object: {1} ({2} playing) at {3:F2} s", name(),
             lastGround_ ? lastGround_->name() : std::string("none"), playing, engine::Time::timeSinceLevelLoad());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::Dropper;
    engine::Registration::Class<Dropper>("skarvel.Dropper")
        .Base<skarvel::ActorBehaviour>()
        .Field("delay", &Dropper::delay)
        .Field("hopSpeed", &Dropper::hopSpeed)
        .Field("model", &Dropper::model)
        .Field("Ground", &Dropper::Ground, {.attributes = skarvel::InjectAttribute::Mark()});
}
