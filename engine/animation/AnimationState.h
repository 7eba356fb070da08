#pragma once
// The playback record of one clip in an Animation component: enabled, weight, speed,
// time, layer and wrap mode, and the transforms it is restricted to. The component owns
// it; once the component is destroyed or the state's clip removed it reads as none.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationBinding.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/TrackedReference.h"
#include "engine/animation/WrapMode.h"
#include "engine/object/Ref.h"

namespace engine {

class Transform;

class AnimationState : public TrackedReference {
public:
    /// A transform a state is restricted to; with recursive, its descendants too.
    struct MixingTransform {
        Ref<Transform> transform;
        bool recursive;
    };

    AnimationState() = default;
    explicit AnimationState(std::string name) : name_(std::move(name)) {}
    /// A state named name over clip, with the clip's wrap mode.
    AnimationState(std::string name, Ref<AnimationClip> clip);

    /// The state's name in its animation component.
    const std::string& name() const { return name_; }
    void set_name(std::string value) { name_ = std::move(value); }
    /// Blend weight.
    float weight() const { return weight_; }
    void set_weight(float value) { weight_ = value; }
    /// Playback speed (1 is normal, 0 holds the time, below 0 plays backwards).
    float speed() const { return speed_; }
    void set_speed(float value) { speed_ = value; }
    /// Playback position in seconds; a looping state's time keeps growing and sampling wraps it.
    float time() const { return time_; }
    void set_time(float value) { time_ = value; }
    /// time as a fraction of the clip's length (0 for a clip without length).
    float normalizedTime() const;
    void set_normalizedTime(float value);
    /// Whether the state advances and is sampled.
    bool enabled() const { return enabled_; }
    void set_enabled(bool value) { enabled_ = value; }
    /// Blend layer: higher layers take their weight first.
    int32_t layer() const { return layer_; }
    void set_layer(int32_t value) { layer_ = value; }
    /// What the state does past the clip's end (Default: the component's mode).
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode value) { wrapMode_ = value; }
    /// The clip's length in seconds (0 without a clip).
    float length() const;
    /// The clip the state plays.
    const Ref<AnimationClip>& clip() const noexcept { return clip_; }

    /// Restricts the state to mix (and its descendants when recursive); a transform added again takes the new flag.
    void AddMixingTransform(const Ref<Transform>& mix, bool recursive = true);
    /// Lifts the restriction to mix.
    void RemoveMixingTransform(const Ref<Transform>& mix);

    /// The engine's text form.
    std::string ToString() const { return name_ + " (AnimationState)"; }

    /// Engine-internal: the restrictions, and the curves resolved by the component's sampler.
    const std::vector<MixingTransform>& MixingTransforms() const noexcept { return mixing_; }
    AnimationBinding& Binding() noexcept { return binding_; }

private:
    std::string name_;
    Ref<AnimationClip> clip_;
    float weight_ = 0.0f;
    float speed_ = 1.0f;
    float time_ = 0.0f;
    bool enabled_ = false;
    int32_t layer_ = 0;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<MixingTransform> mixing_;
    AnimationBinding binding_;
};

} // namespace engine
