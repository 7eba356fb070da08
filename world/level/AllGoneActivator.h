#pragma once
// Shows Reward five seconds after the last of Items went (destroyed or inactive),
// unless Guard went first or goes meanwhile.

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class AllGoneActivator : public engine::MonoBehaviour {
public:
    static constexpr float kRewardDelay = 5.0f;

    std::vector<engine::Ref<engine::GameObject>> Items;
    engine::Ref<engine::Object> Guard;
    engine::Ref<engine::GameObject> Reward;
    bool Running = true;

    void Start() override;
    void Update() override;

private:
    static engine::Routine ShowReward(engine::Ref<AllGoneActivator> self);
};

} // namespace skarvel
