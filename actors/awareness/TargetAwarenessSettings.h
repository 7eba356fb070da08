#pragma once
// Scene-set distance modes for the actor's awareness, applied whenever they change.

#include <cstdint>
#include <memory>

#include "actors/components/UniqueActorComponent.h"

namespace skarvel {

class TargetAwareness;

class TargetAwarenessSettings : public UniqueActorComponent {
public:
    int32_t TargetDistanceMode = 1;
    int32_t SecondaryDistanceMode = 1;
    /// Injected.
    std::shared_ptr<TargetAwareness> Awareness;

    /// Writes a mode that differs from the one last applied; a mode of 0 is never applied.
    void Update() override;

private:
    int32_t appliedTargetMode_ = 0;
    int32_t appliedSecondaryMode_ = 0;
};

} // namespace skarvel
