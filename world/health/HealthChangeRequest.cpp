/*
 * Carries an amount and a mode, and translates them into one call on a HealthLevel.
 */
#include "world/health/HealthChangeRequest.h"

#include "engine/reflection/Registration.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

void HealthChangeRequest::ApplyTo(HealthLevel& health) const {
    // Any mode other than kSet and kSubtract adds. An amount of 3 with kSubtract becomes Add(-3),
    // which NoDecrease can refuse.
    if (mode_ == kSet) health.SetClamped(amount_);
    else health.Add(mode_ == kSubtract ? -amount_ : amount_, engine::Box(), 0);
}

} // namespace skarvel

// Mode and Sign are two names for the same stored value; writing one changes the other.
ENGINE_REGISTRATION {
    using skarvel::HealthChangeRequest;
    engine::Registration::Class<HealthChangeRequest>("skarvel.HealthChangeRequest")
        .Base<skarvel::Request>()
        .Property("Amount", &HealthChangeRequest::Amount, &HealthChangeRequest::set_Amount)
        .Property("Mode", &HealthChangeRequest::Mode, &HealthChangeRequest::set_Mode)
        .Property("Sign", &HealthChangeRequest::Sign, &HealthChangeRequest::set_Sign)
        .Constructor<>()
        .Constructor<int32_t, int32_t>();
}
