#pragma once
// Keyed curves for the transforms under an Animation component: an asset, loaded from a
// clip file of the content folder (see AnimationClipReader.h) or built in code with
// SetCurve. States of any number of components share it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/WrapMode.h"
#include "engine/lang/Type.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

/// The transform values a clip animates, one float each.
enum class ClipChannel : uint8_t {
    PositionX, PositionY, PositionZ,
    RotationX, RotationY, RotationZ, RotationW,
    ScaleX, ScaleY, ScaleZ,
    Count
};

class AnimationClip final : public Object {
public:
    /// One animated value: the transform at path (from the component's object) and its channel.
    struct Curve {
        std::string path;
        ClipChannel channel;
        AnimationCurve curve;
    };

    AnimationClip();
    explicit AnimationClip(std::string name);

    /// A new clip the engine keeps until destroyed or the session ends.
    static Ref<AnimationClip> Create(std::string name = {});

    /// Seconds up to the last key of any curve.
    float length() const { return length_; }
    /// Keys per second the clip was authored at.
    float frameRate() const { return frameRate_; }
    void set_frameRate(float value) { frameRate_ = value; }
    /// The wrap mode a new state over the clip starts with.
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode value) { wrapMode_ = value; }

    /// Sets the curve of a Transform property ("localPosition.x", "localRotation.w", "localScale.z") of the
    /// transform at relativePath; a curve without keys removes it. ArgumentError for another type or property.
    void SetCurve(std::string_view relativePath, const Type& type, std::string_view propertyName,
                  const AnimationCurve& curve);
    /// Removes every curve.
    void ClearCurves();

    /// The channel of a property name, or none.
    static std::optional<ClipChannel> ChannelOf(std::string_view propertyName);
    /// The property name of a channel.
    static std::string_view PropertyOf(ClipChannel channel);

    /// Engine-internal: the curves, and a number that changes whenever they do.
    const std::vector<Curve>& Curves() const { return curves_; }
    uint32_t Version() const { return version_; }

    std::string TypeName() const override { return "AnimationClip"; }

private:
    void Changed();

    std::vector<Curve> curves_;
    float length_ = 0.0f;
    float frameRate_ = 60.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    uint32_t version_ = 0;
};

} // namespace engine
