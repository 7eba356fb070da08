/*
 * Copies the two distance modes from the component to the actor's awareness module when they
 * differ from the values last written, so a mode that other code sets on the module stands until
 * the component's own value changes.
 */
#include "actors/awareness/TargetAwarenessSettings.h"

#include "actors/awareness/TargetAwareness.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void TargetAwarenessSettings::Update() {
    if (!IsStarted() || !Awareness) return;
    // The applied value starts at 0, so a mode of 0 is skipped only until another one has been
    // written.
    if (TargetDistanceMode != appliedTargetMode_) {
        Awareness->TargetDistanceMode = TargetDistanceMode;
        appliedTargetMode_ = TargetDistanceMode;
    }
    if (SecondaryDistanceMode != appliedSecondaryMode_) {
        Awareness->SecondaryDistanceMode = SecondaryDistanceMode;
        appliedSecondaryMode_ = SecondaryDistanceMode;
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TargetAwarenessSettings;
    engine::Registration::Class<TargetAwarenessSettings>("skarvel.TargetAwarenessSettings")
        .Base<skarvel::UniqueActorComponent>()
        .Field("TargetDistanceMode", &TargetAwarenessSettings::TargetDistanceMode)
        .Field("SecondaryDistanceMode", &TargetAwarenessSettings::SecondaryDistanceMode)
        .Field("Awareness", &TargetAwarenessSettings::Awareness, {.attributes = skarvel::InjectAttribute::Mark()});
}
