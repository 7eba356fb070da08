#pragma once
// Engine-internal: a state's clip curves resolved to the transforms of its component, so
// that sampling a frame walks flat arrays and finds no transform by name.

#include <cstdint>
#include <vector>

namespace engine {

class AnimationCurve;

/// Values of a transform that blend as one: each position and scale axis alone, the rotation whole.
enum class BlendGroup : uint8_t { PositionX, PositionY, PositionZ, Rotation, ScaleX, ScaleY, ScaleZ, Count };

struct AnimationBinding {
    /// One curve of the clip on one target transform of the component.
    struct Curve {
        const AnimationCurve* curve;
        uint16_t target;
        uint8_t channel;    // ClipChannel
        uint32_t segment;   // where the curve's key search starts next time
    };
    /// The curves of one target transform, and which blend groups they animate.
    struct Use {
        uint16_t target;
        uint8_t groups;          // bit per BlendGroup
        bool partialRotation;    // some rotation components are not animated: they come from the transform
        uint32_t first;
        uint32_t count;
    };

    std::vector<Curve> curves;  // grouped by target
    std::vector<Use> uses;
    const void* clip = nullptr;     // the clip and its version bound, to notice a change
    uint32_t clipVersion = 0;
    uint32_t targetsVersion = 0;    // the component's target table bound
    bool mixingChanged = true;      // mixing transforms changed since the binding
};

} // namespace engine
