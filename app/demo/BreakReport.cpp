/*
 * Logs where and when its object broke, as the destroy message arrives.
 */
#include "app/demo/BreakReport.h"

#include "core/log/Log.h"
#include "core/objects/ObjectNames.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"

namespace skarvel {

void BreakReport::OnDestroyWithMessage() {
    const engine::Vector3 at = transform()->position();
    LOG_INFO(this, "{0} broke at x {1:F1} after {2:F2} s", name(), at.x, engine::Time::timeSinceLevelLoad());
}

} // namespace skarvel

// The method is registered under the message's own name, because the broadcast finds its receivers
// by name and not by the C++ identifier.
ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::BreakReport>("skarvel.BreakReport")
        .Base<engine::MonoBehaviour>()
        .Method(skarvel::ObjectNames::kDestroyMessage, &skarvel::BreakReport::OnDestroyWithMessage);
}
