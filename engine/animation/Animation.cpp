/*
 * Keeps a list of named states over clips, built on first use, and moves the enabled ones forward
 * in time. Lookups, playing and stopping go through states(), which checks that the component is
 * alive and then has EnsureStates build the list. Tick advances the times, samples the pose and
 * then ends finished Once states, in that order. Enabling and disabling join and leave the
 * AnimationSystem. States are shared pointers that callers may keep, so one that is removed or
 * replaced is invalidated first.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

Ref<AnimationClip> Animation::clip() const {
    ThrowIfDead();
    return clip_;
}

void Animation::set_clip(const Ref<AnimationClip>& value) {
    ThrowIfDead();
    clip_ = value;
    // Before the states are made nothing needs adding, because EnsureStates picks up clip_ later.
    // A state that already has the clip's name is kept.
    if (statesMade_ && value && !(*this)[value->name()]) AddState(value->name(), value);
}

bool Animation::playAutomatically() const {
    ThrowIfDead();
    return playAutomatically_;
}

void Animation::set_playAutomatically(bool value) {
    ThrowIfDead();
    playAutomatically_ = value;
}

WrapMode Animation::wrapMode() const {
    ThrowIfDead();
    return wrapMode_;
}

void Animation::set_wrapMode(WrapMode value) {
    ThrowIfDead();
    wrapMode_ = value;
}

bool Animation::animatePhysics() const { return animatePhysics_; }

void Animation::set_animatePhysics(bool value) {
    ThrowIfDead();
    animatePhysics_ = value;
}

bool Animation::isPlaying() const {
    const auto& all = states();
    return std::any_of(all.begin(), all.end(), [](const auto& state) { return state->enabled(); });
}

const Animation::States& Animation::states() const {
    ThrowIfDead();
    return EnsureStates();
}

std::shared_ptr<AnimationState> Animation::operator[](std::string_view name) const {
    for (const auto& state : states())
        if (state->name() == name) return state;
    return nullptr;
}

// ---- playing ------------------------------------------------------------------

bool Animation::Play() {
    // Checked here because without a clip the named Play, which would check it, is not reached.
    ThrowIfDead();
    return clip_ && Play(clip_->name());
}

bool Animation::Play(std::string_view name) {
    // This lookup also builds the states, so the loop below can walk states_ directly.
    const auto played = (*this)[name];
    if (!played) return false;
    for (const auto& state : states_)
        if (state != played && state->layer() == played->layer()) {
            state->set_enabled(false);
            state->set_time(0.0f);
        }
    // The time is left alone: a state that is already running goes on from where it is, while one
    // that was stopped starts at 0 because stopping rewinds it.
    played->set_enabled(true);
    played->set_weight(1.0f);
    return true;
}

void Animation::Stop() {
    for (const auto& state : states()) {
        state->set_enabled(false);
        state->set_time(0.0f);
    }
}

void Animation::Stop(std::string_view name) {
    if (const auto state = (*this)[name]) {
        state->set_enabled(false);
        state->set_time(0.0f);
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const auto state = (*this)[name];
    return state && state->enabled();
}

// ---- states --------------------------------------------------------------------

Animation::States& Animation::EnsureStates() const {
    if (statesMade_) return states_;
    // Set before the loops because operator[] comes back here through states(); set afterwards,
    // the first lookup would recurse without end.
    statesMade_ = true;
    for (const auto& stored : clips_)
        if (stored && !(*this)[stored->name()]) AddState(stored->name(), stored);
    // The default clip comes after the stored clips and is skipped when one of them already took
    // its name.
    if (clip_ && !(*this)[clip_->name()]) AddState(clip_->name(), clip_);
    return states_;
}

// Const because const lookups build the states, which are mutable for that reason. It does not
// look for a duplicate name; that is left to the caller.
void Animation::AddState(const std::string& name, const Ref<AnimationClip>& clip) const {
    states_.push_back(std::make_shared<AnimationState>(name, clip));
}

void Animation::AddClip(const Ref<AnimationClip>& clip, const std::string& newName) {
    ThrowIfDead();
    if (!clip) throw ArgumentNullError("clip");
    auto& all = EnsureStates();
    auto state = std::make_shared<AnimationState>(newName, clip);
    const auto same = std::find_if(all.begin(), all.end(), [&](const auto& s) { return s->name() == newName; });
    // Replacing in place keeps the state's position in the order. The old state is invalidated
    // because a caller may still hold it.
    if (same != all.end()) {
        (*same)->Invalidate();
        *same = std::move(state);
    } else {
        all.push_back(std::move(state));
    }
    // Several states may share one clip under different names, but clips_ lists it once.
    if (std::find(clips_.begin(), clips_.end(), clip) == clips_.end()) clips_.push_back(clip);
}

void Animation::RemoveClip(const Ref<AnimationClip>& clip) {
    ThrowIfDead();
    auto& all = EnsureStates();
    // Walks backwards because Drop shifts the later states down by one; going forwards would skip
    // the state after each removed one.
    for (size_t i = all.size(); i-- > 0;)
        if (all[i]->clip() == clip) Drop(i);
    std::erase(clips_, clip);
}

void Animation::RemoveClip(std::string_view name) {
    ThrowIfDead();
    auto& all = EnsureStates();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->name() != name) continue;
        // Copied before Drop, which invalidates the state and erases it from the list.
        const Ref<AnimationClip> removed = all[i]->clip();
        Drop(i);
        // The clip stays stored while another state uses it: with "walk" and "stroll" over one
        // clip, removing "walk" keeps the clip and removing "stroll" then drops it.
        if (std::none_of(all.begin(), all.end(), [&](const auto& s) { return s->clip() == removed; }))
            std::erase(clips_, removed);
        return;
    }
}

void Animation::Drop(size_t index) {
    states_[index]->Invalidate();
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---- stepping --------------------------------------------------------------------

WrapMode Animation::ModeOf(const AnimationState& state) const {
    // A state's own mode wins. With a Default state, a Loop component gives Loop and a Default
    // component gives Once.
    return state.wrapMode() != WrapMode::Default ? state.wrapMode() : DefaultMode();
}

WrapMode Animation::DefaultMode() const { return wrapMode_ == WrapMode::Default ? WrapMode::Once : wrapMode_; }

void Animation::Sample() {
    ThrowIfDead();
    sampler_.Sample(*transform().Get(), EnsureStates(), DefaultMode());
}

void Animation::Tick(float deltaTime) {
    auto& all = EnsureStates();
    bool finished = false;
    for (const auto& state : all) {
        // A state at speed 0 keeps its time and cannot finish, but it stays enabled.
        if (!state->enabled() || state->speed() == 0.0f) continue;
        state->set_time(state->time() + state->speed() * deltaTime);
        if (ModeOf(*state) != WrapMode::Once) continue;
        const float time = state->time();
        // The end depends on direction. At speed 1 and length 2, a step of 0.1 from 1.95 passes
        // the end; at speed -1 the end is time 0.
        finished = finished || (state->speed() > 0.0f ? time >= state->length() : time <= 0.0f);
    }
    // A Once state shows its last frame on the frame it ends, then stops.
    Sample();
    if (!finished) return;
    for (const auto& state : all) {
        // The flag tells only that some state finished, so the same test is run again to find
        // which.
        if (!state->enabled() || state->speed() == 0.0f || ModeOf(*state) != WrapMode::Once) continue;
        const float time = state->time();
        if (state->speed() > 0.0f ? time >= state->length() : time <= 0.0f) {
            state->set_enabled(false);
            state->set_time(0.0f);
        }
    }
}

// ---- life ------------------------------------------------------------------------

void Animation::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Behaviour::CopyFieldsFrom(source, remap);
    const auto* from = dynamic_cast<const Animation*>(&source);
    if (!from) return;
    // The copy plays the same clips under the same names, from the start.
    states_.clear();
    // Only names and clips are taken over, not times, weights or speeds. Calling EnsureStates on
    // the source builds its states if it has not used them yet.
    for (const auto& state : from->EnsureStates()) AddState(state->name(), state->clip());
    // Keeps EnsureStates from adding to the copied list.
    statesMade_ = true;
}

void Animation::OnEngineEnable() {
    AnimationSystem::Get().Add(*this);
    joined_ = true;
    // Automatic play belongs to the first enable alone. Enabling again does not restart the clip,
    // even if playAutomatically was turned on in between.
    if (startedOnce_) return;
    startedOnce_ = true;
    if (playAutomatically_) Play();
}

void Animation::OnEngineDisable() {
    // Makes a second call harmless, such as the one from OnEngineDestroy after the component was
    // already disabled.
    if (!joined_) return;
    joined_ = false;
    if (auto* runtime = Runtime::Current())
        if (auto* system = runtime->FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animation::OnEngineDestroy() {
    OnEngineDisable();
    for (const auto& state : states_) state->Invalidate();
    states_.clear();
    // Marks the emptied list as made, so that EnsureStates does not build states from the clips
    // again.
    statesMade_ = true;
}

} // namespace engine

// The states are not registered; they are derived from clip and clips on first use.
ENGINE_REGISTRATION {
    using engine::Animation;
    const engine::FieldOptions stored{.isPublic = false,
                                      .attributes = {{std::string(engine::attributes::SerializeField)}}};
    engine::Registration::Class<Animation>("engine.Animation")
        .Base<engine::Behaviour>()
        .Field("clip", &Animation::clip_, stored)
        .Field("clips", &Animation::clips_, stored)
        .Field("playAutomatically", &Animation::playAutomatically_, stored)
        .Field("wrapMode", &Animation::wrapMode_, stored)
        .Field("animatePhysics", &Animation::animatePhysics_, stored);
}
