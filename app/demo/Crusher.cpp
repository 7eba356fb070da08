/*
 * On the first frame that finds a target and the delay elapsed, sends the same code to the target
 * twice in a row and logs both results side by side. If a key is set, it then publishes event 300
 * with that key as the argument.
 */
#include "app/demo/Crusher.h"

#include <memory>

#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/events/TriggerEventArgs.h"
#include "framework/messages/MessageRouter.h"

namespace skarvel {

void Crusher::Update() {
    if (done_ || !target || engine::Time::timeSinceLevelLoad() < delay) return;
    // Set before the sends, so a handler that leads back into Update cannot hit again.
    done_ = true;
    const engine::Box self(engine::Ref<Crusher>(this));
    const int32_t first = MessageRouter::Send(self, target, code);
    const int32_t second = MessageRouter::Send(self, target, code);
    LOG_INFO(this, "{0} hit {1}: result {2}, again in the same step: {3}", name(), target->name(), first, second);
    if (!key.empty())
        GameEvents::Bus().Publish(GameEvents::EventNames().Get(300), self, std::make_shared<TriggerEventArgs>(key));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::Crusher;
    engine::Registration::Class<Crusher>("skarvel.Crusher")
        .Base<engine::Object>()
        .Field("target", &Crusher::target)
        .Field("code", &Crusher::code)
        .Field("delay", &Crusher::delay)
        .Field("key", &Crusher::key);
}
