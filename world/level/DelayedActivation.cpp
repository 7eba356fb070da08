/*
 * Polls three watched objects each update and acts in two stages, the second being a single run of
 * the shared activation effect. The component stays alive until that effect has finished, so
 * updates go on during its delay.
 */
#include "world/level/DelayedActivation.h"

#include "engine/reflection/Registration.h"
#include "world/level/ActivationEffect.h"

namespace skarvel {

void DelayedActivation::Update() {
    // One of the two being gone is enough. The reference is cleared afterwards so that the object
    // is destroyed only once.
    if ((!WatchSecond || !WatchThird) && DestroyOnSecond) {
        engine::Object::Destroy(DestroyOnSecond);
        DestroyOnSecond = {};
    }
    // Started keeps later updates from launching the effect again while it waits. With no watch
    // set at all, the effect starts on the first update.
    if (Started || WatchFirst || WatchSecond || WatchThird) return;
    Started = true;
    // Update sets this together with Started but tests only Started.
    Fired = true;
    StartCoroutine(RunActivationEffect(engine::Ref<engine::MonoBehaviour>(this),
                                       {ActivateNow, ActivateLater, Delay, Deactivate, BroadcastTo}, true));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::DelayedActivation;
    engine::Registration::Class<DelayedActivation>("skarvel.DelayedActivation")
        .Base<engine::Object>()
        .Field("WatchFirst", &DelayedActivation::WatchFirst)
        .Field("WatchSecond", &DelayedActivation::WatchSecond)
        .Field("WatchThird", &DelayedActivation::WatchThird)
        .Field("DestroyOnSecond", &DelayedActivation::DestroyOnSecond)
        .Field("ActivateNow", &DelayedActivation::ActivateNow)
        .Field("ActivateLater", &DelayedActivation::ActivateLater)
        .Field("Delay", &DelayedActivation::Delay)
        .Field("Deactivate", &DelayedActivation::Deactivate)
        .Field("BroadcastTo", &DelayedActivation::BroadcastTo)
        .Field("Fired", &DelayedActivation::Fired)
        .Field("Started", &DelayedActivation::Started);
}
