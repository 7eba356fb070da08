/*
 * Stores a clip's curves, at most one for each pair of path and channel, and keeps its length and
 * version in step with them. SetCurve and ClearCurves both finish in Changed, which recomputes the
 * length and raises the version so that users of the curves can notice the edit. One name table
 * translates between property names and channels in both directions.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>

#include "engine/lang/Exceptions.h"
#include "engine/object/AssetStore.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Indexed by ClipChannel, so the order here must follow the enum; a swapped pair would send curves
// to the wrong value.
constexpr std::array<std::string_view, static_cast<size_t>(ClipChannel::Count)> kProperties = {
    "localPosition.x", "localPosition.y", "localPosition.z", "localRotation.x", "localRotation.y",
    "localRotation.z", "localRotation.w", "localScale.x",    "localScale.y",    "localScale.z"};
} // namespace

AnimationClip::AnimationClip() : Object(std::string()) {}

AnimationClip::AnimationClip(std::string name) : Object(std::move(name)) {}

Ref<AnimationClip> AnimationClip::Create(std::string name) {
    return AssetStore::Create<AnimationClip>(std::move(name));
}

std::optional<ClipChannel> AnimationClip::ChannelOf(std::string_view propertyName) {
    for (size_t i = 0; i < kProperties.size(); ++i)
        if (kProperties[i] == propertyName) return static_cast<ClipChannel>(i);
    return std::nullopt;
}

// Passing Count throws std::out_of_range, since at() checks the index.
std::string_view AnimationClip::PropertyOf(ClipChannel channel) { return kProperties.at(static_cast<size_t>(channel)); }

void AnimationClip::SetCurve(std::string_view relativePath, const Type& type, std::string_view propertyName,
                             const AnimationCurve& curve) {
    if (type != Type::Of<Transform>()) throw ArgumentError("clips animate Transform properties only", "type");
    const auto channel = ChannelOf(propertyName);
    if (!channel)
        throw ArgumentError("not an animated Transform property: " + std::string(propertyName), "propertyName");
    const auto same = [&](const Curve& c) { return c.channel == *channel && c.path == relativePath; };
    const auto found = std::find_if(curves_.begin(), curves_.end(), same);
    // Curves without keys are never stored, and Changed relies on that when it reads the last key.
    if (curve.length() == 0) {
        if (found != curves_.end()) curves_.erase(found);
    } else if (found != curves_.end()) {
        found->curve = curve;
    } else {
        curves_.push_back({std::string(relativePath), *channel, curve});
    }
    Changed();
}

void AnimationClip::ClearCurves() {
    curves_.clear();
    Changed();
}

void AnimationClip::Changed() {
    length_ = 0.0f;
    // Keys are sorted by time, so the last one is the latest. Curves ending at 1.5 and 2 seconds
    // give a length of 2; with no curves it is 0.
    for (const auto& c : curves_) length_ = std::max(length_, c.curve.keys().back().time);
    ++version_;
}

} // namespace engine

ENGINE_REGISTRATION {
    using engine::AnimationClip;
    using W = engine::WrapMode;
    engine::Registration::Enum<W>("engine.WrapMode", {{W::Default, "Default"},
                                                      {W::Once, "Once"},
                                                      {W::Loop, "Loop"},
                                                      {W::PingPong, "PingPong"},
                                                      {W::ClampForever, "ClampForever"}});
    engine::Registration::Class<AnimationClip>("engine.AnimationClip")
        .Base<engine::Object>()
        .Property("frameRate", &AnimationClip::frameRate, &AnimationClip::set_frameRate)
        .Property("wrapMode", &AnimationClip::wrapMode, &AnimationClip::set_wrapMode);
}
