#pragma once
// Shows the object's children while the actor's level lies in a range, and scales a
// companion effect (ILevelScaledEffect on the same object) by where the level lies in it.

#include <cstdint>
#include <limits>
#include <memory>

#include "actors/components/ActorComponent.h"
#include "framework/events/ChangeEventArgs.h"

namespace skarvel {

class HealthLevel;

class LevelRangeActivator : public ActorBehaviour {
public:
    bool ToggleChildren = true;
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    bool ScaleFirst = false;
    float FirstAtMin = 0.0f;
    float FirstAtMax = 0.0f;
    bool ScaleSecond = false;
    float SecondAtMin = 0.0f;
    float SecondAtMax = 0.0f;
    bool ChildrenShown = true;
    /// Q2/Q1 and P2/P1 of the companion, remembered on the first Apply.
    float FirstRatio = std::numeric_limits<float>::quiet_NaN();
    float SecondRatio = std::numeric_limits<float>::quiet_NaN();
    /// Injected.
    std::shared_ptr<HealthLevel> Health;

    void Start() override;
    void SetListening(bool on) override;
    void Apply(int32_t level);

private:
    void OnLevelChanged(const engine::Box& sender, const std::shared_ptr<ChangeEventArgs>& args);
    void OnRelayed(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
};

} // namespace skarvel
