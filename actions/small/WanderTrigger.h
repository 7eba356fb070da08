#pragma once
// Keeps commanding the actor towards a goal that wanders around its current target:
// an oscillating offset, an optional side offset and a smoothed height.

#include <cstdint>
#include <memory>
#include <string>

#include "actors/awareness/TargetAwareness.h"
#include "actors/components/ActorComponent.h"
#include "actors/events/TargetChangedArgs.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class WanderTrigger : public ActorBehaviour {
public:
    WanderTrigger();

    std::string Command;
    /// Run when the target is lost.
    std::string LostCommand;
    float Interval = 0.0f;
    /// No command while the goal is this near.
    float MinDistance = 5.0f;
    float CenterX = 0.0f;
    float SideOffset = 0.0f;
    float AmplitudeX = 0.0f;
    float SpeedX = 0.0f;
    /// Keeps the side of the target once chosen, until the actor passes the goal.
    bool KeepSide = false;
    float CenterY = 0.0f;
    float AmplitudeY = 0.0f;
    float SpeedY = 0.0f;
    float SmoothTime = 0.0f;
    std::string Tag;
    /// 0 ignores Tag, 1 the target must carry it, 2 must not.
    int32_t TagMode = 0;
    float LastRunTime = -std::numeric_limits<float>::infinity();
    engine::Vector3 Offset;
    float PhaseX = 0.0f;
    float PhaseY = 0.0f;
    /// -1, 0 (none chosen) or +1.
    float Side = 0.0f;
    float SmoothedHeight = 0.0f;
    float HeightVelocity = 0.0f;
    std::shared_ptr<TargetAwareness> Awareness;

    void Initialize() override;
    void OnActivate() override;
    void ResetReference();
    void SetListening(bool on) override;
    void OnTargetChanged(const engine::Box& sender, const std::shared_ptr<TargetChangedArgs>& args);
    void FixedUpdate() override;

private:
    engine::Ref<engine::GameObject> LiveTarget() const;
};

} // namespace skarvel
