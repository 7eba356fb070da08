/*
 * Formats the missing-requirement error, naming the component itself when it has no actor.
 */
#include "bodies/ConfigurationCheck.h"

#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "core/log/Log.h"

namespace skarvel {

bool ReportMissing(ActorComponent& component, const char* kind, const char* missing) {
    // Only null means nothing is missing; an empty text would still log and return false.
    if (!missing) return true;
    const auto actor = component.Actor();
    LOG_ERROR(engine::Box(engine::Ref<ActorComponent>(&component)), BodyTexts::MissingRequirement, kind,
              actor ? actor->gameObject()->name() : component.name(), missing);
    return false;
}

} // namespace skarvel
