#pragma once
// The playback record of one clip in a legacy animation component; only the data
// the game and the tween engine read and write so far.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/animation/TrackedReference.h"

namespace engine {

class AnimationState : public TrackedReference {
public:
    AnimationState() = default;
    explicit AnimationState(std::string name) : name_(std::move(name)) {}

    /// The clip's name in its animation component.
    const std::string& name() const noexcept { return name_; }
    void set_name(std::string value) { name_ = std::move(value); }
    /// Blend weight.
    float weight() const noexcept { return weight_; }
    void set_weight(float value) noexcept { weight_ = value; }
    /// Playback speed (1 is normal).
    float speed() const noexcept { return speed_; }
    void set_speed(float value) noexcept { speed_ = value; }
    /// Playback position in seconds.
    float time() const noexcept { return time_; }
    void set_time(float value) noexcept { time_ = value; }
    /// Whether the state is sampled.
    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool value) noexcept { enabled_ = value; }
    /// Blend layer.
    int32_t layer() const noexcept { return layer_; }
    void set_layer(int32_t value) noexcept { layer_ = value; }

    /// The engine's text form.
    std::string ToString() const { return name_ + " (AnimationState)"; }

private:
    std::string name_;
    float weight_ = 0.0f;
    float speed_ = 1.0f;
    float time_ = 0.0f;
    bool enabled_ = false;
    int32_t layer_ = 0;
};

} // namespace engine
