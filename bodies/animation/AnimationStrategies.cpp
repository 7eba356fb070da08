// The controller's choosers and start strategies.

#include <cmath>

#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "bodies/animation/AnimationController.h"
#include "core/log/Log.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Random.h"

namespace skarvel {

namespace {
constexpr int32_t kRandomDraws = 100;

// Expects the key to be present with a float; there is no fallback value.
float ReadFloat(const AnimationPlayArguments& table, const char* key) { return table.Get(key).As<float>(); }
} // namespace

// The result points into choices and is valid only while that vector is unchanged. The id must be
// one registered in the constructor.
const AnimationChoice* AnimationController::ChooseClip(int32_t chooserId, const std::vector<AnimationChoice>& choices,
                                                       const engine::Box& playArgument) {
    // A single choice skips the chooser, so a one-clip list in a speed slot needs no thresholds.
    if (choices.size() == 1) return choices[0].Enabled ? &choices[0] : nullptr;
    if (choices.size() < 2) return nullptr;
    return choosers[chooserId](choices, playArgument);
}

// Draws again while it hits disabled choices, so enabled ones stay equally likely. The number of
// draws is bounded to keep a list with few enabled choices from looping for long.
const AnimationChoice* AnimationController::ChooseRandom(const std::vector<AnimationChoice>& choices) {
    const auto count = static_cast<int32_t>(choices.size());
    for (int32_t draw = 1; draw < kRandomDraws; ++draw) {
        const auto& choice = choices[static_cast<size_t>(engine::Random::Range(0, count))];
        if (choice.Enabled) return &choice;
    }
    LOG_WARN(engine::Box(shared_from_this()), BodyTexts::RandomChoiceGaveUp, kRandomDraws);
    return &choices[static_cast<size_t>(engine::Random::Range(0, count))];
}

const AnimationChoice* AnimationController::ChooseBySpeed(float speed, const std::vector<float>& thresholds,
                                                          const std::vector<AnimationChoice>& choices) {
    const auto nextEnabled = [&](int32_t from) {
        for (auto i = static_cast<size_t>(from + 1); i < choices.size(); ++i)
            if (choices[i].Enabled) return static_cast<int32_t>(i);
        return -1;
    };
    int32_t index = -1;
    for (const float threshold : thresholds) {
        if (speed < threshold) return index < 0 ? nullptr : &choices[static_cast<size_t>(index)];
        index = nextEnabled(index);
        // Reported only once the speed reaches a threshold that has no enabled choice left for it.
        if (index < 0) {
            LOG_ERROR(engine::Box(shared_from_this()), BodyTexts::TooFewSpeedChoices, ActorName());
            return nullptr;
        }
    }
    // At or above the last threshold, or with no thresholds at all, the last enabled choice plays.
    for (size_t i = choices.size(); i-- > 0;)
        if (choices[i].Enabled) return &choices[i];
    return nullptr;
}

void AnimationController::StopFades(const StatePtr& state, const AnimationSlotSettings& slot) {
    if (slot.TweenEndMode)
        fades->Kill(engine::Box(state), std::nullopt);
    else
        fades->Complete(engine::Box(state), std::nullopt);
    // The waiting routine finds its entry gone when it wakes and ends without fading.
    pendingFadeOuts.erase(state.get());
}

void AnimationController::StartState(const AnimationSlotSettings& slot, const Handle& handle) {
    const auto state = handle->Current;
    if (!IsLive(state)) return;
    state->set_enabled(true);
    // Computed from the slot's speed each time, so SpeedFactor does not pile up over replays.
    state->set_speed(slot.Speed * (handle->Choice ? handle->Choice->SpeedFactor : 1.0f));
    state->set_time(0.0f);
    state->set_weight(0.0f);
    StopFades(state, slot);
    // Read after set_speed because TimeScale uses the state's speed: a FadeIn of 0.5 at speed 2
    // takes 0.25.
    const float fadeIn = slot.FadeIn * AnimationSlotSettings::TimeScale(*state);
    if (fadeIn > 0.0f)
        FadeWeight(state, fadeIn, 1.0f, false);
    else
        state->set_weight(1.0f);
}

// An enabled state without weight does not count as playing and is started; one still fading in is
// left alone.
void AnimationController::StartUnlessPlaying(const AnimationSlotSettings& slot, const Handle& handle) {
    const auto& state = handle->Current;
    if (!IsLive(state) || (state->enabled() && state->weight() > 0.0f)) return;
    StartState(slot, handle);
}

// Restarts the state on every call, changed or not, and schedules its fade-out so that it ends
// with the clip.
void AnimationController::PlayOnce(const AnimationSlotSettings& slot, const Handle& handle, bool changed,
                                   const engine::Box& playArgument) {
    const auto state = handle->Current;
    if (!IsLive(state)) return;
    StartState(slot, handle);
    const float length = state->length();
    if (slot.FadeOut > length)
        LOG_INFO(engine::Box(shared_from_this()), BodyTexts::FadeOutLongerThanClip, state->name(), slot.FadeOut,
                 length);
    // The offset is added after scaling, so speed does not affect it. Length 1, FadeOut 0.5, speed
    // 2 and offset 0.2 give 0.25 + 0.2 = 0.45.
    const float wait = (length - slot.FadeOut) * AnimationSlotSettings::TimeScale(*state) + slot.FadeOutOffset;
    if (wait <= 0.0f) {
        FadeOut(slot, handle, changed, playArgument);
        return;
    }
    // The slot and handle are captured by value because the caller's slot row is a local that is
    // gone when the wait ends. The controller is held weakly, so the wait does not keep it alive.
    std::weak_ptr<ActorModule> weak = shared_from_this();
    Actor->StartCoroutine(WaitThenFadeOut(state, wait, [weak, slot, handle, changed, playArgument] {
        if (auto self = std::static_pointer_cast<AnimationController>(weak.lock()))
            self->FadeOut(slot, handle, changed, playArgument);
    }));
}

// The state is taken by value, so the routine keeps it alive and its address, the map key, cannot
// pass to another state during the wait.
engine::Routine AnimationController::WaitThenFadeOut(StatePtr state, float seconds, std::function<void()> fadeOut) {
    const uint32_t generation = ++fadeOutCounter;
    pendingFadeOuts[state.get()] = generation;
    // The controller lives as long as the actor that runs this routine.
    co_yield CoroutineUtil::WaitForSeconds(seconds);
    // A replay removes the entry and stores a higher number. If the first wait holds 1 and the map
    // now says 2, the first one ends here and only the second fades.
    const auto found = pendingFadeOuts.find(state.get());
    if (found == pendingFadeOuts.end() || found->second != generation) co_return;
    pendingFadeOuts.erase(found);
    fadeOut();
}

// Has to be called for every step, with a table holding direction, distance and scale even when
// the clip stays the same. Fade times are used unscaled.
void AnimationController::CrossFadeStep(const AnimationSlotSettings& slot, const Handle& handle, bool changed,
                                        const engine::Box& playArgument) {
    const auto current = handle->Current;
    const auto previous = handle->Previous;
    if (changed) {
        if (IsLive(previous)) {
            // Kills whatever the slot's TweenEndMode says. The outgoing state only loses its
            // weight and stays enabled.
            fades->Kill(engine::Box(previous), std::nullopt);
            FadeWeight(previous, slot.FadeOut, 0.0f, false);
        }
        if (IsLive(current)) {
            fades->Kill(engine::Box(current), std::nullopt);
            FadeWeight(current, slot.FadeIn, 1.0f, false);
            // Takes over the outgoing clip's time, so the new one continues from the same point
            // instead of its start.
            if (IsLive(previous)) current->set_time(previous->time());
        }
    }
    const auto& table = *playArgument.As<std::shared_ptr<AnimationPlayArguments>>();
    const bool forwards = table.Get(BodyTexts::PlayForwards).As<bool>();
    // The sign of the distance is dropped and direction comes from the flag alone: distance -0.2
    // with scale 1.5 and forwards false gives -0.3.
    const float step = std::abs(ReadFloat(table, BodyTexts::PlayDistance)) * ReadFloat(table, BodyTexts::PlayStepScale);
    const float signedStep = forwards ? step : -step;
    if (IsLive(current)) current->set_time(current->time() + signedStep);
    // The outgoing state keeps moving with the new one until its weight is gone.
    if (IsLive(previous) && previous->enabled() && previous->weight() > 0.0f)
        previous->set_time(previous->time() + signedStep);
}

} // namespace skarvel
