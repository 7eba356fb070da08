#pragma once

namespace skarvel {

/// One colour of HsvColor::WeightedAverage with its weight.
struct WeightedHsvColor {
    float hue = 0.0f;         ///< 0..1 around the circle
    float saturation = 0.0f;  ///< 0..1
    float value = 0.0f;       ///< 0..1
    float weight = 0.0f;      ///< the colour's share of the average

    WeightedHsvColor() = default;
    WeightedHsvColor(float hue_, float saturation_, float value_, float weight_)
        : hue(hue_), saturation(saturation_), value(value_), weight(weight_) {}
};

} // namespace skarvel
