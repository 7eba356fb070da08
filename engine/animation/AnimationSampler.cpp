/*
 * Blends the curves of a component's playing states into local positions, rotations and scales.
 * Sample drops cached targets that no longer hold, binds states whose binding is out of date, then
 * works from the highest layer to the lowest: the layer's weights are summed, its curves evaluated
 * into blends_, and its weight taken off what is left for lower layers. Write then mixes the
 * result with the transforms' own values. Bindings refer to targets_ and blends_ by index, so
 * targetsVersion_ must change whenever targets_ is cleared.
 */
#include "engine/animation/AnimationSampler.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr size_t kRotation = static_cast<size_t>(ClipChannel::RotationX);
constexpr uint8_t kRotationBit = 1u << static_cast<unsigned>(BlendGroup::Rotation);
// Bit numbers are BlendGroup values: 0 to 2 for the position axes, 4 to 6 for the scale axes.
// Write passes 0 and 4 as first groups and ChannelOfAxis subtracts 4, so these must change
// together.
constexpr uint8_t kPositionBits = 0b0000111;
constexpr uint8_t kScaleBits = 0b1110000;

BlendGroup GroupOf(ClipChannel channel) {
    const auto c = static_cast<uint8_t>(channel);
    if (c < kRotation) return static_cast<BlendGroup>(c);
    if (c < static_cast<uint8_t>(ClipChannel::ScaleX)) return BlendGroup::Rotation;
    return static_cast<BlendGroup>(c - static_cast<uint8_t>(ClipChannel::ScaleX) +
                                   static_cast<uint8_t>(BlendGroup::ScaleX));
}

// The channel of an axis group (position and scale axes).
size_t ChannelOfAxis(size_t group) { return group < 3 ? group : group - 4 + static_cast<size_t>(ClipChannel::ScaleX); }

// True when target is a mixing transform itself or lies below one marked recursive, found by
// walking up from target.
bool Covered(const Transform* target, const std::vector<std::pair<const Transform*, bool>>& mixing) {
    for (const auto& [mix, recursive] : mixing) {
        if (mix == target) return true;
        if (!recursive) continue;
        for (const Transform* up = target->ParentUnchecked(); up; up = up->ParentUnchecked())
            if (up == mix) return true;
    }
    return false;
}

// Adds q, normalised and turned to the hemisphere of sum, to sum with weight share. The normalising
// folds into the share: one square root and one division (a zero sample counts as no turn).
void AddRotation(float* sum, const float* q, float share) {
    const float norm2 = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    // Also taken when norm2 is NaN, since the test is negated. The identity has only a w part, so
    // the sign of sum[3] alone decides the hemisphere.
    if (!(norm2 > 0.0f)) {
        sum[3] += sum[3] < 0.0f ? -share : share;
        return;
    }
    const float dot = sum[0] * q[0] + sum[1] * q[1] + sum[2] * q[2] + sum[3] * q[3];
    // q and -q are the same turn, so following the sign of dot keeps samples from cancelling each
    // other. With q = (0, 0, 0, 2), share 0.5 and a positive dot, scale is 0.5 / 2 = 0.25 and w
    // grows by 0.5.
    const float scale = std::copysign(share / std::sqrt(norm2), dot);
    for (int i = 0; i < 4; ++i) sum[i] += q[i] * scale;
}

void Normalise(float* q) {
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // Opposite contributions can cancel to zero length; the identity then avoids a division by
    // zero.
    if (length > 0.0f) {
        const float inverse = 1.0f / length;
        for (int i = 0; i < 4; ++i) q[i] *= inverse;
    } else {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
    }
}

} // namespace

float AnimationSampler::ClipTime(float time, float span, WrapMode mode) {
    if (!(span > 0.0f)) return 0.0f;
    switch (mode) {
    case WrapMode::Loop: {
        const float wrapped = std::fmod(time, span);
        // fmod keeps the sign of time, so times below zero need the shift: with span 2, time -0.5
        // gives -0.5 and then 1.5. A time of exactly span gives 0, the start of the next round.
        return wrapped < 0.0f ? wrapped + span : wrapped;
    }
    case WrapMode::PingPong: {
        // A full cycle runs there and back. With span 2, time 3 lies on the way back and gives 4 -
        // 3 = 1; time -1 becomes 3 and gives 1 too.
        float wrapped = std::fmod(time, 2.0f * span);
        if (wrapped < 0.0f) wrapped += 2.0f * span;
        return wrapped > span ? 2.0f * span - wrapped : wrapped;
    }
    default:
        return std::clamp(time, 0.0f, span);
    }
}

void AnimationSampler::Reset() {
    targets_.clear();
    // Bindings hold indices into the cleared list; the new version makes Sample bind each state
    // again before using them.
    ++targetsVersion_;
}

// For a resolved target the Ref is asked first, so raw is not followed once the Ref reads as null.
bool AnimationSampler::TargetsStillValid(Transform& root) const {
    for (const auto& target : targets_) {
        // A path that led nowhere is tried again: the bone may have been added since.
        if (!target.raw) {
            if (root.Find(target.path)) return false;
        } else if (!target.transform.Get() || !target.raw->IsAlive() ||
                   target.raw->ParentUnchecked() != target.parent) {
            return false;
        }
    }
    return true;
}

// Curves with the same path share an index, also across states. A path that leads nowhere is
// stored too, with a null raw, so that TargetsStillValid can watch for it.
uint16_t AnimationSampler::TargetOf(Transform& root, const std::string& path) {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) return static_cast<uint16_t>(i);
    if (targets_.size() >= kNoTarget) return kNoTarget;
    Ref<Transform> found = path.empty() ? Ref<Transform>(&root) : root.Find(path);
    Transform* raw = found.Get();
    targets_.push_back({path, found, raw, raw ? raw->ParentUnchecked() : nullptr});
    return static_cast<uint16_t>(targets_.size() - 1);
}

// Resolves the state's curves and groups them by target. The binding keeps pointers to the clip's
// curves, which is why Sample compares clip and clipVersion before using it. The clip must exist,
// as it is followed without a test.
void AnimationSampler::Bind(Transform& root, AnimationState& state) {
    AnimationBinding& binding = state.Binding();
    const AnimationClip* clip = state.clip().Get();
    binding.curves.clear();
    binding.uses.clear();
    binding.clip = clip;
    binding.clipVersion = clip->Version();
    binding.mixingChanged = false;

    std::vector<std::pair<const Transform*, bool>> mixing;
    for (const auto& mix : state.MixingTransforms())
        if (mix.transform) mixing.emplace_back(mix.transform.Get(), mix.recursive);
    // Mixing transforms that are all gone restrict the state to nothing.
    const bool restricted = !state.MixingTransforms().empty();

    for (const auto& curve : clip->Curves()) {
        const uint16_t target = TargetOf(root, curve.path);
        if (target == kNoTarget || !targets_[target].raw) continue;
        if (restricted && !Covered(targets_[target].raw, mixing)) continue;
        binding.curves.push_back({&curve.curve, target, static_cast<uint8_t>(curve.channel), 0});
    }
    binding.targetsVersion = targetsVersion_;
    // Brings the curves of one target together. Being stable, it keeps clip order within a target,
    // so of two curves on one channel the later one decides the value.
    std::stable_sort(binding.curves.begin(), binding.curves.end(),
                     [](const auto& a, const auto& b) { return a.target < b.target; });
    // The inner loop moves i past one run of equal targets. Targets 0, 0, 2 give a use of target 0
    // with first 0 and count 2, and a use of target 2 with first 2 and count 1.
    for (uint32_t i = 0; i < binding.curves.size();) {
        AnimationBinding::Use use{binding.curves[i].target, 0, false, i, 0};
        int rotationChannels = 0;
        for (; i < binding.curves.size() && binding.curves[i].target == use.target; ++i, ++use.count) {
            const auto channel = static_cast<ClipChannel>(binding.curves[i].channel);
            use.groups |= static_cast<uint8_t>(1u << static_cast<unsigned>(GroupOf(channel)));
            if (GroupOf(channel) == BlendGroup::Rotation) ++rotationChannels;
        }
        use.partialRotation = rotationChannels > 0 && rotationChannels < 4;
        binding.uses.push_back(use);
    }
}

void AnimationSampler::Sample(Transform& root, std::span<const std::shared_ptr<AnimationState>> states,
                              WrapMode modeOfDefault) {
    // An idle component writes nothing, so it need not look its targets up again either.
    const bool anyPlaying = std::any_of(states.begin(), states.end(), [](const auto& held) {
        const AnimationClip* clip = held->clip().Get();
        return held->enabled() && held->weight() > 0.0f && clip && clip->IsAlive();
    });
    if (!anyPlaying) return;
    if (!TargetsStillValid(root)) Reset();
    active_.clear();
    for (const auto& held : states) {
        AnimationState& state = *held;
        if (!state.enabled() || !(state.weight() > 0.0f)) continue;
        const AnimationClip* clip = state.clip().Get();
        if (!clip || !clip->IsAlive()) continue;
        const AnimationBinding& binding = state.Binding();
        if (binding.mixingChanged || binding.targetsVersion != targetsVersion_ || binding.clip != clip ||
            binding.clipVersion != clip->Version())
            Bind(root, state);
        if (!binding.uses.empty()) active_.push_back(&state);
    }
    if (active_.empty()) return;

    // Highest layer first, in state order within a layer (an insertion sort: few states, no allocation).
    for (size_t i = 1; i < active_.size(); ++i)
        for (size_t j = i; j > 0 && active_[j - 1]->layer() < active_[j]->layer(); --j)
            std::swap(active_[j - 1], active_[j]);
    // Sized only now because Bind may have added targets. left starts at 1, the whole of each
    // group still to be given out.
    blends_.resize(targets_.size());
    for (auto& blend : blends_) {
        blend.value.fill(0.0f);
        blend.left.fill(1.0f);
        blend.layerSum.fill(0.0f);
        blend.touched = 0;
    }
    for (size_t first = 0; first < active_.size();) {
        size_t end = first + 1;
        while (end < active_.size() && active_[end]->layer() == active_[first]->layer()) ++end;
        const std::span<AnimationState* const> layer(active_.data() + first, end - first);
        // Sums come first because each share depends on the layer's total; left shrinks last so
        // that the states of the layer all see the same amount.
        SumLayerWeights(layer);
        AccumulateLayer(layer, modeOfDefault);
        ConsumeLayerWeights(layer);
        first = end;
    }
    Write();
}

void AnimationSampler::SumLayerWeights(std::span<AnimationState* const> layer) {
    for (AnimationState* state : layer) {
        const float weight = state->weight();
        for (const auto& use : state->Binding().uses) {
            Blend& blend = blends_[use.target];
            // bits &= bits - 1 clears the lowest set bit, so 0b1001 visits groups 0 and 3.
            for (unsigned bits = use.groups; bits; bits &= bits - 1) blend.layerSum[std::countr_zero(bits)] += weight;
        }
    }
}

void AnimationSampler::AccumulateLayer(std::span<AnimationState* const> layer, WrapMode modeOfDefault) {
    for (AnimationState* state : layer) {
        AnimationBinding& binding = state->Binding();
        const float weight = state->weight();
        const WrapMode mode = state->wrapMode() == WrapMode::Default ? modeOfDefault : state->wrapMode();
        const float time = ClipTime(state->time(), static_cast<const AnimationClip*>(binding.clip)->length(), mode);
        for (const auto& use : binding.uses) {
            Blend& blend = blends_[use.target];
            std::array<float, kGroups> share{};
            bool any = false;
            for (unsigned bits = use.groups; bits; bits &= bits - 1) {
                const auto g = static_cast<size_t>(std::countr_zero(bits));
                const float left = blend.left[g];
                const float sum = blend.layerSum[g];
                // Weights 0.75 and 0.5 over left 1 sum to 1.25 and are scaled by 0.8 to 0.6 and
                // 0.4; a lone 0.3 stays 0.3.
                share[g] = left <= 0.0f ? 0.0f : weight * (sum > left ? left / sum : 1.0f);
                any = any || share[g] > 0.0f;
            }
            if (!any) continue;

            std::array<float, 10> value{};
            // Channels the clip lacks come from the transform, which Write has not touched yet in
            // this sample, so AddRotation gets a full quaternion.
            if (use.partialRotation) {
                const Quaternion own = targets_[use.target].raw->localRotation();
                value[kRotation] = own.x;
                value[kRotation + 1] = own.y;
                value[kRotation + 2] = own.z;
                value[kRotation + 3] = own.w;
            }
            for (uint32_t i = use.first; i < use.first + use.count; ++i) {
                auto& curve = binding.curves[i];
                value[curve.channel] = curve.curve->Evaluate(time, curve.segment);
            }
            for (unsigned bits = use.groups; bits; bits &= bits - 1) {
                const auto g = static_cast<size_t>(std::countr_zero(bits));
                if (!(share[g] > 0.0f)) continue;
                if (g == static_cast<size_t>(BlendGroup::Rotation)) {
                    AddRotation(&blend.value[kRotation], &value[kRotation], share[g]);
                } else {
                    const size_t channel = ChannelOfAxis(g);
                    blend.value[channel] += value[channel] * share[g];
                }
            }
        }
    }
}

void AnimationSampler::ConsumeLayerWeights(std::span<AnimationState* const> layer) {
    for (AnimationState* state : layer)
        for (const auto& use : state->Binding().uses) {
            Blend& blend = blends_[use.target];
            for (unsigned bits = use.groups; bits; bits &= bits - 1) {
                const auto g = static_cast<size_t>(std::countr_zero(bits));
                // Several states may use the group; the first one takes the whole layer's sum off
                // and zeroes it, so the rest skip. With left 1 and a sum of 0.3, 0.7 remains, and
                // a lone state of weight 1 in the next layer gets 0.7.
                if (!(blend.layerSum[g] > 0.0f)) continue;
                blend.left[g] = std::max(0.0f, blend.left[g] - std::min(blend.layerSum[g], blend.left[g]));
                blend.layerSum[g] = 0.0f;
                blend.touched |= static_cast<uint8_t>(1u << g);
            }
        }
}

void AnimationSampler::Write() {
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Blend& blend = blends_[i];
        if (!blend.touched) continue;
        // A touched target came from a use, and Bind makes uses only for targets with a raw
        // transform.
        Transform& transform = *targets_[i].raw;
        const auto axes = [&](Vector3 own, size_t firstGroup) {
            float* at[3] = {&own.x, &own.y, &own.z};
            for (size_t axis = 0; axis < 3; ++axis) {
                const size_t g = firstGroup + axis;
                // With own 4 and a curve value of 8 at weight 0.25, value is 2, left is 0.75 and
                // the axis becomes 2 + 3 = 5. Untouched axes go back as they were.
                if (blend.touched & (1u << g)) *at[axis] = blend.value[ChannelOfAxis(g)] + blend.left[g] * *at[axis];
            }
            return own;
        };
        if (blend.touched & kPositionBits) transform.set_localPosition(axes(transform.localPosition(), 0));
        if (blend.touched & kRotationBit) {
            std::array<float, 4> q = {blend.value[kRotation], blend.value[kRotation + 1], blend.value[kRotation + 2],
                                      blend.value[kRotation + 3]};
            const float left = blend.left[static_cast<size_t>(BlendGroup::Rotation)];
            // The own rotation joins with the sign that agrees with the blend, as in AddRotation.
            if (left > 0.0f) {
                const Quaternion own = transform.localRotation();
                const float mine[4] = {own.x, own.y, own.z, own.w};
                const float dot = q[0] * mine[0] + q[1] * mine[1] + q[2] * mine[2] + q[3] * mine[3];
                const float share = dot < 0.0f ? -left : left;
                for (int k = 0; k < 4; ++k) q[k] += mine[k] * share;
            }
            Normalise(q.data());
            transform.set_localRotation(Quaternion(q[0], q[1], q[2], q[3]));
        }
        if (blend.touched & kScaleBits) transform.set_localScale(axes(transform.localScale(), 4));
    }
}

} // namespace engine
