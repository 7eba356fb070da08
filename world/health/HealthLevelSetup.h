#pragma once
// The scene face of the actor's health: writes level, maximum and thresholds into the
// module at set-up and whenever the fields change, and follows the module's changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/components/UniqueActorComponent.h"
#include "framework/events/ChangeEventArgs.h"
#include "world/health/HealthThreshold.h"

namespace skarvel {

class HealthLevel;

class HealthLevelSetup : public UniqueActorComponent {
public:
    int32_t Level = 0;
    int32_t MaxLevel = 9;
    std::vector<HealthThreshold> Thresholds;
    /// Injected.
    std::shared_ptr<HealthLevel> Health;

    void Initialize() override;
    void Update() override;
    void SetListening(bool on) override;

private:
    void WriteMaxLevel();
    void OnLevelChanged(const engine::Box& sender, const std::shared_ptr<ChangeEventArgs>& args);

    int32_t writtenLevel_ = 0;
    int32_t writtenMaxLevel_ = 0;
    std::vector<HealthThreshold> writtenThresholds_;
};

} // namespace skarvel
