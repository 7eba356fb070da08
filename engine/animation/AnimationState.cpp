/*
 * Holds the parts of a clip's playback record that need more than a plain setter. Time is kept in
 * seconds, and normalizedTime is worked out from the clip's length on each call. Changes to the
 * mixing transforms only mark the binding, and the sampler resolves it again the next time it
 * samples the state.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>

#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"

namespace engine {

// wrapMode_ reads clip_, not the moved-from parameter, and relies on clip_ being declared before
// it.
AnimationState::AnimationState(std::string name, Ref<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)), wrapMode_(clip_ ? clip_->wrapMode() : WrapMode::Default) {}

float AnimationState::length() const { return clip_ ? clip_->length() : 0.0f; }

float AnimationState::normalizedTime() const {
    const float span = length();
    return span > 0.0f ? time_ / span : 0.0f;
}

void AnimationState::set_normalizedTime(float value) { time_ = value * length(); }

void AnimationState::AddMixingTransform(const Ref<Transform>& mix, bool recursive) {
    if (!mix) throw ArgumentNullError("mix");
    const auto found = std::find_if(mixing_.begin(), mixing_.end(), [&](const auto& m) { return m.transform == mix; });
    if (found != mixing_.end()) found->recursive = recursive;
    else mixing_.push_back({mix, recursive});
    binding_.mixingChanged = true;
}

// Removing the last one leaves the state unrestricted, while a destroyed transform still in the
// list keeps restricting it.
void AnimationState::RemoveMixingTransform(const Ref<Transform>& mix) {
    std::erase_if(mixing_, [&](const auto& m) { return m.transform == mix; });
    binding_.mixingChanged = true;
}

} // namespace engine

ENGINE_REGISTRATION {
    using engine::AnimationState;
    engine::Registration::Class<AnimationState>("engine.AnimationState")
        .Property("name", &AnimationState::name, &AnimationState::set_name)
        .Property("weight", &AnimationState::weight, &AnimationState::set_weight)
        .Property("speed", &AnimationState::speed, &AnimationState::set_speed)
        .Property("time", &AnimationState::time, &AnimationState::set_time)
        .Property("enabled", &AnimationState::enabled, &AnimationState::set_enabled)
        .Property("layer", &AnimationState::layer, &AnimationState::set_layer)
        .Property("wrapMode", &AnimationState::wrapMode, &AnimationState::set_wrapMode);
}
