#pragma once
// Hides the actor's eye renderers for short random moments, more often as its health
// falls, and keeps them hidden while standard lock 1 or 6 is held.

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "engine/routine/Routine.h"

namespace skarvel {

class HealthLevel;
class LockRegistry;

class RandomBlink : public ActorBehaviour {
public:

    bool Shown = true;
    float BlinkMin = 0.2f;
    float BlinkMax = 0.3f;
    float IntervalMin = 0.4f;
    float IntervalMax = 10.0f;
    /// The level at which the interval is not shortened; 0 always shortest; -1 by the level below 0.
    int32_t FullLevel = 5;
    float MinFactor = 0.2f;
    std::vector<engine::Ref<engine::Transform>> Renderers;
    float NextBlink = 0.0f;
    /// Injected.
    std::shared_ptr<HealthLevel> Health;
    std::shared_ptr<LockRegistry> Locks;

    void Initialize() override;
    void OnActivate() override;
    void Deactivate() override;
    void SetListening(bool on) override;
    void Update() override;
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void Refresh();
    /// The factor of the interval at a level: MinFactor at the lowest, 1 from FullLevel up.
    float IntervalFactor(int32_t level) const;

private:
    void SetVisible(bool visible);
    void OnLockChanged(const engine::Box& sender, const std::shared_ptr<LockChangedEventArgs>& args);
    static engine::Routine Blink(engine::Ref<RandomBlink> self, float seconds);
};

} // namespace skarvel
