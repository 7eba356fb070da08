/*
 * Logs a message at a fixed interval of game time and can lift its object a little on each pulse.
 * Update gathers the frame times and fires the pulse, and Rise hands the movement to a tween whose
 * stop handler logs the resting height.
 */
#include "app/demo/Beacon.h"

#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyNames.h"
#include "tween/property/TweenStopMode.h"

namespace skarvel {

void Beacon::Start() {
    if (watched) LOG_INFO(this, "{0} watches {1}", name(), watched->name());
}

void Beacon::Update() {
    if (pulses > 0 && count_ >= pulses) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < interval) return;
    // Subtracting keeps the overshoot, so the rhythm does not drift: 1.02 s at an interval of 1 s
    // leaves 0.02 s. A long frame still gives one pulse, and the rest follow on later frames.
    elapsed_ -= interval;
    ++count_;
    const float height = watched ? watched->transform()->position().y : 0.0f;
    LOG_INFO(this, "{0} #{1}: watched object at height {2:F2}", message, count_, height);
    if (rise != 0.0f) Rise();
}

// Glides up over half an interval with the root's ease, and says where it came to rest.
void Beacon::Rise() {
    const engine::Vector3 to = transform()->position() + engine::Vector3(0.0f, rise, 0.0f);
    // Half the interval lets the glide end before the next pulse normally starts another from the
    // new position.
    auto tween = Tweens::To(transform(), PropertyNames::Position, interval * 0.5f, to);
    if (!tween) return;
    engine::Ref<Beacon> self(this);
    tween->OnStopped(TweenEventHandler::FromFunction([self](ITween&, const TweenEventArgs& stop) {
        // The beacon may be destroyed before the tween stops, and a tween stopped early has not
        // come to rest, so neither case is logged.
        if (self && stop.Value == static_cast<int32_t>(TweenStopMode::Finished))
            LOG_INFO(self, "{0} rests at height {1:F2}", self->message, self->transform()->position().y);
    }));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::Beacon>("skarvel.Beacon")
        .Base<engine::MonoBehaviour>()
        .Field("interval", &skarvel::Beacon::interval)
        .Field("message", &skarvel::Beacon::message)
        .Field("pulses", &skarvel::Beacon::pulses)
        .Field("watched", &skarvel::Beacon::watched)
        .Field("rise", &skarvel::Beacon::rise);
}
