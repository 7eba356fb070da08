#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/WrapMode.h"

namespace skarvel {

/// One row of the slot table: how a state played in the slot is set up, faded and started.
struct AnimationSlotSettings {
    /// The enabled flag a state gets when it is set up for the slot.
    bool StartEnabled = false;
    int32_t Layer = 0;
    /// 0: the state's time does not advance by itself.
    float Speed = 0.0f;
    int32_t WrapMode = static_cast<int32_t>(engine::WrapMode::Loop);
    /// Body-part ids whose transforms restrict the state.
    std::vector<int32_t> MixingPartIds;
    float FadeIn = 0.0f;
    float FadeOut = 0.0f;
    /// Added to the play-once wait.
    float FadeOutOffset = 0.0f;
    /// How a restart or fade-out ends running fades: false completes them, true kills them.
    bool TweenEndMode = false;
    /// True always plays the clip's own state; false clones it while that one plays.
    bool UseClipDirect = false;
    /// The chooser of lists with two or more choices: 0 random, 1 by speed.
    int32_t ChoiceMode = 0;
    /// The start strategy, 1 to 5; 0 takes the play operation's default.
    int32_t CallbackId = 0;

    /// Durations of the slot in a state's time: 1 / speed for a state that moves by itself.
    static float TimeScale(const engine::AnimationState& state) {
        return state.speed() > 0.0f ? 1.0f / state.speed() : 1.0f;
    }
};

} // namespace skarvel
