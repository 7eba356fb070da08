#pragma once
// The one configuration error of a component whose actor lacks what it needs.

#include "actors/components/ActorComponent.h"

namespace skarvel {

/// Logs that the component (of the kind named) lacks what missing names; none means nothing
/// is missing. True when nothing is.
bool ReportMissing(ActorComponent& component, const char* kind, const char* missing);

} // namespace skarvel
