#pragma once
// The legacy animation component: a state per clip by name, played, stopped and blended
// by weight and layer, advanced and sampled by the AnimationSystem each frame (or each
// fixed step with animatePhysics) onto the transforms under its object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/RegistrationBlock.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSampler.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/WrapMode.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Animation final : public Behaviour {
public:
    using States = std::vector<std::shared_ptr<AnimationState>>;

    Animation() = default;

    /// The default clip, which Play() plays.
    Ref<AnimationClip> clip() const;
    void set_clip(const Ref<AnimationClip>& value);
    /// Whether the default clip starts playing when the component first becomes active.
    bool playAutomatically() const;
    void set_playAutomatically(bool value);
    /// What states with the Default wrap mode do past their clip's end (Default plays Once).
    WrapMode wrapMode() const;
    void set_wrapMode(WrapMode value);
    /// Advances and samples in the fixed step instead of the frame.
    bool animatePhysics() const;
    void set_animatePhysics(bool value);
    /// Whether any state is playing.
    bool isPlaying() const;

    /// The state named name, or none.
    std::shared_ptr<AnimationState> operator[](std::string_view name) const;
    /// The states in the order they were added.
    const States& states() const;
    States::const_iterator begin() const { return states().begin(); }
    States::const_iterator end() const { return states().end(); }
    /// The number of states.
    int32_t GetClipCount() const { return static_cast<int32_t>(states().size()); }

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Plays the state named name at weight 1 and stops the other states of its layer; false when absent.
    bool Play(std::string_view name);
    /// Stops every state: disabled and rewound.
    void Stop();
    /// Stops the state named name.
    void Stop(std::string_view name);
    /// Whether the state named name is playing.
    bool IsPlaying(std::string_view name) const;

    /// Adds a state named newName over clip at weight 0 (replacing a state of that name).
    void AddClip(const Ref<AnimationClip>& clip, const std::string& newName);
    /// Removes every state over clip; they read as none from then on.
    void RemoveClip(const Ref<AnimationClip>& clip);
    /// Removes the state named name.
    void RemoveClip(std::string_view name);
    /// Writes the current pose of the playing states without advancing them.
    void Sample();

    /// Engine-internal: advances the enabled states by deltaTime of their speed, then samples.
    void Tick(float deltaTime);

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
    void OnEngineDestroy() override;

private:
    ENGINE_REGISTRATION_FRIEND

    // The states of the stored clips, made on first use (stored fields are set after construction).
    States& EnsureStates() const;
    void AddState(const std::string& name, const Ref<AnimationClip>& clip) const;
    void Drop(size_t index);
    void Advance(AnimationState& state, float deltaTime) const;
    WrapMode ModeOf(const AnimationState& state) const;
    /// The component's mode for states that keep the default: Once when it is the default too.
    WrapMode DefaultMode() const;

    Ref<AnimationClip> clip_;
    std::vector<Ref<AnimationClip>> clips_;
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;
    bool animatePhysics_ = false;

    mutable States states_;
    mutable bool statesMade_ = false;
    bool startedOnce_ = false;
    bool joined_ = false;
    AnimationSampler sampler_;
};

} // namespace engine
