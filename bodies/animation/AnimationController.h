#pragma once
// Plays an actor's legacy-animation clips by slot: a caller holds a choice list and
// the handle the first play returns; the slot-table row decides layer, speed, wrap
// mode, mixing parts, fades and the start strategy. Weight fades are tweens of one
// group owned by the controller; the play-once fade-out waits are generation-checked
// routines on the actor.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "actions/parts/BodyPartModule.h"
#include "actors/modules/ActorModule.h"
#include "bodies/animation/AnimationChoice.h"
#include "bodies/animation/AnimationClipLibrary.h"
#include "bodies/animation/AnimationSlotTable.h"
#include "engine/animation/Animation.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/Box.h"
#include "engine/routine/Routine.h"
#include "tween/group/TweenGroup.h"

namespace skarvel {

/// The key-value play argument of the speed chooser and the stepped crossfade.
using AnimationPlayArguments = engine::Dictionary<std::string, engine::Box>;

class AnimationController : public ActorModule {
public:
    using Handle = std::shared_ptr<AnimationPlayback>;
    using StatePtr = std::shared_ptr<engine::AnimationState>;
    /// Picks one of the choices (a pointer into them) or none.
    using AnimationChoiceSelector =
        std::function<const AnimationChoice*(const std::vector<AnimationChoice>&, const engine::Box&)>;
    /// Starts, restarts, fades or steps the handle's state.
    using AnimationStartHandler =
        std::function<void(const AnimationSlotSettings&, const Handle&, bool changed, const engine::Box&)>;

    AnimationController();

    engine::Dictionary<int32_t, AnimationChoiceSelector> choosers;
    engine::Dictionary<int32_t, AnimationStartHandler> startStrategies;
    /// Scheduled play-once fade-outs: state to the generation of its wait.
    std::unordered_map<const engine::AnimationState*, uint32_t> pendingFadeOuts;
    uint32_t fadeOutCounter = 0;
    std::unique_ptr<AnimationSlotTable> slotTable;
    engine::Ref<engine::Animation> animation;
    engine::Ref<AnimationClipLibrary> clipLibrary;
    /// Every weight fade of this controller.
    std::shared_ptr<TweenGroup<engine::Box>> fades;
    std::shared_ptr<BodyPartModule> bodyParts;

    /// Plays the list in its slot (default strategy: play once); none when nothing can play.
    Handle Play(const AnimationChoiceList& list, const engine::Box& playArgument = {}, Handle handle = nullptr);
    /// As Play; the default strategy restarts (mode true) or starts unless playing (false).
    Handle PlayWithMode(const AnimationChoiceList& list, bool mode, const engine::Box& playArgument = {},
                        Handle handle = nullptr);
    /// Fades the handle's playing state out.
    void Stop(const Handle& handle);
    /// Fades the handle's current state out now and forgets it; also start strategy 3.
    void FadeOut(const AnimationSlotSettings& slot, const Handle& handle, bool changed, const engine::Box& playArgument);
    /// The clip length of the handle's state (less the slot's fade-out unless includeFadeOut), in state time.
    float GetRemainingTime(const Handle& handle, bool includeFadeOut) const;

    bool IsReady() const;
    /// The slot's row, or a fresh default row (info message, not for 0).
    AnimationSlotSettings GetSlotSettings(int32_t slotId) const;
    /// The clip's state, a clone while that one plays for someone other than own (unless direct), or
    /// the library's clip added.
    StatePtr GetOrCloneState(const std::string& clipName, bool direct, const StatePtr& own = nullptr);
    void ApplySlotSettings(const AnimationSlotSettings& slot, const StatePtr& state);
    Handle PlayWith(const AnimationChoiceList& list, const AnimationSlotSettings& slot,
                    const AnimationStartHandler& strategy, const engine::Box& playArgument, Handle handle);

    /// One of the choices, by the chooser of the id when there are two or more.
    const AnimationChoice* ChooseClip(int32_t chooserId, const std::vector<AnimationChoice>& choices,
                                      const engine::Box& playArgument);
    const AnimationChoice* ChooseRandom(const std::vector<AnimationChoice>& choices);
    /// The choice of the speed band the speed lies in (thresholds ascending).
    const AnimationChoice* ChooseBySpeed(float speed, const std::vector<float>& thresholds,
                                         const std::vector<AnimationChoice>& choices);
    /// Ends the state's running fades (kill or complete by the slot) and cancels its scheduled fade-out.
    void StopFades(const StatePtr& state, const AnimationSlotSettings& slot);

    /// Strategies 1, 2, 4 and 5 (3 is FadeOut).
    void StartState(const AnimationSlotSettings& slot, const Handle& handle);
    void StartUnlessPlaying(const AnimationSlotSettings& slot, const Handle& handle);
    void PlayOnce(const AnimationSlotSettings& slot, const Handle& handle, bool changed, const engine::Box& playArgument);
    void CrossFadeStep(const AnimationSlotSettings& slot, const Handle& handle, bool changed,
                       const engine::Box& playArgument);

    void Attach(ActorRoot& actor) override;
    void OnCreated() override;
    void OnStop() override;

private:
    engine::Routine WaitThenFadeOut(StatePtr state, float seconds, std::function<void()> fadeOut);
    /// A linear fade of the state's weight to `to` in the fades group; run is called when it finishes.
    void FadeWeight(const StatePtr& state, float duration, float to, bool disableWhenFinished);
    /// Disables the state of a fade-out that ran to its end: the fades group hears every member's stop.
    void OnFadeStopped(const TweenEventArgs& stop);

    /// The fade-outs whose finish disables their state, by tween: one handler on the group for all of
    /// them, so a fade-out allocates no handler of its own.
    struct DisableOnFinish {
        const ITween* tween;
        std::weak_ptr<engine::AnimationState> state;
    };
    std::vector<DisableOnFinish> disableOnFinish_;
    bool hearsFadeStops_ = false;
    /// The horizontal speed the speed chooser compares.
    float MeasuredSpeed() const;
    std::string ActorName() const;
};

} // namespace skarvel
