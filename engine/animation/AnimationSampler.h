#pragma once
// Engine-internal: writes the blended pose of one Animation component's states onto its
// transforms. Layers blend from the highest down; within a layer the weights share what
// higher layers left, scaled down when they sum above it; what all layers leave keeps the
// transform's own value. Each position and scale axis and the rotation as a whole keep
// their own account, so a state takes weight only where its clip (and its mixing
// transforms) reach. Rotations blend as normalised quaternions. Values no enabled state
// animates are never written. Storage grows with the first frames and is then reused.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimationBinding.h"
#include "engine/animation/WrapMode.h"
#include "engine/object/Ref.h"

namespace engine {

class AnimationState;
class Transform;

class AnimationSampler {
public:
    /// Samples the enabled states with weight onto the transforms under root; modeOfDefault is what a
    /// state's Default wrap mode stands for.
    void Sample(Transform& root, std::span<const std::shared_ptr<AnimationState>> states, WrapMode modeOfDefault);
    /// Forgets the resolved transforms (the component's states changed).
    void Reset();

    /// Where a state's time falls in its clip of length span under mode (Loop and PingPong wrap, others clamp).
    static float ClipTime(float time, float span, WrapMode mode);

private:
    static constexpr size_t kGroups = static_cast<size_t>(BlendGroup::Count);
    static constexpr uint16_t kNoTarget = 0xFFFF;

    struct Target {
        std::string path;
        Ref<Transform> transform;   // to notice its destruction
        Transform* raw = nullptr;   // null when the path leads nowhere
        Transform* parent = nullptr;  // its parent when resolved, to notice a move
    };
    struct Blend {
        std::array<float, 10> value;   // weighted sums by ClipChannel
        std::array<float, kGroups> left;
        std::array<float, kGroups> layerSum;
        uint8_t touched;
    };

    // False when a resolved transform was destroyed or moved, or a missing one appeared: every binding
    // resolves again.
    bool TargetsStillValid(Transform& root) const;
    uint16_t TargetOf(Transform& root, const std::string& path);
    void Bind(Transform& root, AnimationState& state);
    void SumLayerWeights(std::span<AnimationState* const> layer);
    void AccumulateLayer(std::span<AnimationState* const> layer, WrapMode modeOfDefault);
    void ConsumeLayerWeights(std::span<AnimationState* const> layer);
    void Write();

    std::vector<Target> targets_;
    std::vector<Blend> blends_;
    std::vector<AnimationState*> active_;
    uint32_t targetsVersion_ = 1;
};

} // namespace engine
