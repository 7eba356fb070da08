#pragma once
// A colour as hue, saturation and value (each 0..1 as the engine converts them),
// with interpolation the short way round the hue circle and circular averages.

#include <vector>

#include "core/color/WeightedHsvColor.h"
#include "engine/math/Color.h"

namespace skarvel {

struct HsvColor {
    float hue = 0.0f;         ///< a full turn of the colour circle is 1
    float saturation = 0.0f;  ///< 0 grey to 1 full colour
    float value = 0.0f;       ///< 0 black to 1 full brightness

    HsvColor() = default;
    /// The three values as given.
    HsvColor(float hue_, float saturation_, float value_) : hue(hue_), saturation(saturation_), value(value_) {}
    /// The engine's conversion of an RGB colour (alpha dropped).
    explicit HsvColor(const engine::Color& color);

    /// The RGB colour with alpha 1.
    engine::Color ToColor() const;
    /// Interpolates with the hue taking the shorter way (not wrapped into 0..1); t clamped.
    static HsvColor Lerp(const HsvColor& a, const HsvColor& b, float t);
    /// The circular mean of the hues and the plain means of saturation and value.
    static HsvColor Average(const std::vector<HsvColor>& colors);
    /// The same weighted.
    static HsvColor WeightedAverage(const std::vector<WeightedHsvColor>& colors);
};

} // namespace skarvel
