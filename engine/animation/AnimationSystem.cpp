/*
 * Keeps a list of animations and advances them from two phase hooks, one for the fixed step and
 * one for the frame. Each animation's animatePhysics is read at every tick and picks which of the
 * two advances it.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() { return Runtime::Require().GetSystem<AnimationSystem>(); }

void AnimationSystem::Start(Runtime& runtime) {
    runtime.AddPhaseHook(FramePhase::FixedAnimation, [this] { Tick(true); });
    runtime.AddPhaseHook(FramePhase::Animation, [this] { Tick(false); });
}

void AnimationSystem::Add(Animation& animation) {
    // A second entry would advance the component twice in one phase.
    if (std::find(animations_.begin(), animations_.end(), &animation) == animations_.end())
        animations_.push_back(&animation);
}

void AnimationSystem::Remove(Animation& animation) {
    animations_.erase(std::remove(animations_.begin(), animations_.end(), &animation), animations_.end());
}

void AnimationSystem::Tick(bool fixedStep) {
    const float dt = Time::deltaTime();
    // Ticks run no game code, so the list cannot change under the loop.
    for (Animation* animation : animations_)
        if (animation->animatePhysics() == fixedStep) animation->Tick(dt);
}

} // namespace engine
