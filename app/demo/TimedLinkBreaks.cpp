/*
 * Breaks the listed links one by one from a coroutine that Start launches. Each step waits, checks
 * that the link still exists, logs it and then sends it the break message.
 */
#include "app/demo/TimedLinkBreaks.h"

#include "core/log/Log.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "world/WorldWords.h"

namespace skarvel {

void TimedLinkBreaks::Start() { StartCoroutine(BreakRoutine()); }

engine::Routine TimedLinkBreaks::BreakRoutine() {
    float wait = FirstBreak;
    for (size_t i = 0; i < Links.size(); ++i) {
        co_yield CoroutineUtil::WaitForSeconds(wait);
        // FirstBreak only precedes the first link. With the defaults, three links are due about 2,
        // 6 and 10 seconds after Start; a missing link still uses up its wait, so the later ones
        // keep their times.
        wait = Interval;
        // A link gone already (its chain broke elsewhere) is skipped.
        const engine::Ref<engine::GameObject> link = Links[i];
        if (!link) continue;
        LOG_INFO(this, "{0} breaks at {1:F2} s", link->name(), engine::Time::timeSinceLevelLoad());
        link->SendMessage(WorldWords::LinkBreakMessage);
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TimedLinkBreaks;
    engine::Registration::Class<TimedLinkBreaks>("skarvel.TimedLinkBreaks")
        .Base<engine::MonoBehaviour>()
        .Field("Links", &TimedLinkBreaks::Links)
        .Field("FirstBreak", &TimedLinkBreaks::FirstBreak)
        .Field("Interval", &TimedLinkBreaks::Interval);
}
