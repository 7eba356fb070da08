#pragma once
// What a caller holds to play an animation: candidate clips and the slot to play
// them in, and the handle of one playing list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationState.h"

namespace skarvel {

/// One candidate clip of a list.
struct AnimationChoice {
    /// A disabled choice is never picked.
    bool Enabled = true;
    /// The clip's name, and the name of its state.
    std::optional<std::string> ClipName;
    /// Multiplies the slot's speed when a strategy starts the state.
    float SpeedFactor = 1.0f;
};

/// The candidates and the slot-table row they play in.
struct AnimationChoiceList {
    std::vector<AnimationChoice> Choices;
    int32_t SlotId = 0;

    /// At least one enabled choice.
    bool HasAny() const;
    /// One enabled choice of the clip in the slot: a component's default list.
    static AnimationChoiceList Single(int32_t slot, const char* clip);
};

/// The handle of one playing list: made by the first play, passed again to later plays, Stop
/// and GetRemainingTime.
class AnimationPlayback {
public:
    /// The list it was made for (its copy, so the handle outlives the caller's list).
    AnimationChoiceList List;
    /// The choice playing now.
    std::optional<AnimationChoice> Choice;
    /// The state playing now; a dropped state reads as none.
    std::shared_ptr<engine::AnimationState> Current;
    /// The state that was current before the last change.
    std::shared_ptr<engine::AnimationState> Previous;
};

/// A state that exists and has not been dropped by its animation.
inline bool IsLive(const std::shared_ptr<engine::AnimationState>& state) { return state && state->IsAlive(); }

} // namespace skarvel
