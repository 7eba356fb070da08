#include "core/color/HsvColor.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace skarvel {

namespace {
constexpr float kPi = engine::Mathf::PI;
constexpr float kTwoPi = 2.0f * engine::Mathf::PI;

float HueOf(float sumX, float sumY) { return (std::atan2(sumY, sumX) + kPi) / kTwoPi; }
} // namespace

HsvColor::HsvColor(const engine::Color& color) { engine::Color::RGBToHSV(color, hue, saturation, value); }

engine::Color HsvColor::ToColor() const { return engine::Color::HSVToRGB(hue, saturation, value, false); }

HsvColor HsvColor::Lerp(const HsvColor& a, const HsvColor& b, float t) {
    return {engine::Mathf::LerpAngle(a.hue * 360.0f, b.hue * 360.0f, t) / 360.0f,
            engine::Mathf::Lerp(a.saturation, b.saturation, t), engine::Mathf::Lerp(a.value, b.value, t)};
}

HsvColor HsvColor::Average(const std::vector<HsvColor>& colors) {
    float x = 0.0f, y = 0.0f, saturation = 0.0f, value = 0.0f;
    for (const auto& color : colors) {
        const float angle = color.hue * kTwoPi - kPi;
        x += std::cos(angle);
        y += std::sin(angle);
        saturation += color.saturation;
        value += color.value;
    }
    const auto n = static_cast<float>(colors.size());
    return {HueOf(x, y), saturation / n, value / n};
}

HsvColor HsvColor::WeightedAverage(const std::vector<WeightedHsvColor>& colors) {
    float x = 0.0f, y = 0.0f, weights = 0.0f, saturation = 0.0f, value = 0.0f;
    for (const auto& color : colors) {
        const float angle = color.hue * kTwoPi - kPi;
        x += std::cos(angle) * color.weight;
        y += std::sin(angle) * color.weight;
        weights += color.weight;
        saturation += color.saturation * color.weight;
        value += color.value * color.weight;
    }
    return {HueOf(x, y), saturation / weights, value / weights};
}

} // namespace skarvel
