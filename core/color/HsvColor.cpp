/*
 * Converts colours through the engine and blends them in hue, saturation and value. Hue is treated
 * as an angle throughout, because 0 and 1 are the same hue. Both averages share one template and
 * differ only in the weight function they pass.
 */
#include "core/color/HsvColor.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace skarvel {

namespace {
constexpr float kPi = engine::Mathf::PI;
constexpr float kTwoPi = 2.0f * engine::Mathf::PI;

// The circular mean of the hues and the plain means of saturation and value, each colour
// counted with weightOf(colour).
template <class C, class Weight>
HsvColor Mean(const std::vector<C>& colors, Weight weightOf) {
    float x = 0.0f, y = 0.0f, weights = 0.0f, saturation = 0.0f, value = 0.0f;
    for (const auto& color : colors) {
        const float weight = weightOf(color);
        // The shift by half a turn matches atan2's range and is undone in the result. Hues 0.9 and
        // 0.1 become 0.8 pi and -0.8 pi; their sines cancel, so the mean lies at the 0/1 seam, not
        // at 0.5.
        const float angle = color.hue * kTwoPi - kPi;
        x += std::cos(angle) * weight;
        y += std::sin(angle) * weight;
        weights += weight;
        saturation += color.saturation * weight;
        value += color.value * weight;
    }
    // Weights need not sum to 1, but a zero sum, as from an empty list, leaves saturation and
    // value without a finite result.
    return {(std::atan2(y, x) + kPi) / kTwoPi, saturation / weights, value / weights};
}
} // namespace

HsvColor::HsvColor(const engine::Color& color) { engine::Color::RGBToHSV(color, hue, saturation, value); }

engine::Color HsvColor::ToColor() const { return engine::Color::HSVToRGB(hue, saturation, value, false); }

HsvColor HsvColor::Lerp(const HsvColor& a, const HsvColor& b, float t) {
    // LerpAngle works in degrees: 0.9 to 0.1 at t = 0.5 runs from 324 by half of 72 to 360, giving
    // hue 1.
    return {engine::Mathf::LerpAngle(a.hue * 360.0f, b.hue * 360.0f, t) / 360.0f,
            engine::Mathf::Lerp(a.saturation, b.saturation, t), engine::Mathf::Lerp(a.value, b.value, t)};
}

HsvColor HsvColor::Average(const std::vector<HsvColor>& colors) {
    return Mean(colors, [](const HsvColor&) { return 1.0f; });
}

HsvColor HsvColor::WeightedAverage(const std::vector<WeightedHsvColor>& colors) {
    return Mean(colors, [](const WeightedHsvColor& color) { return color.weight; });
}

} // namespace skarvel
