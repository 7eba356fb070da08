#pragma once
// A number read from text as a float, refused where it would become infinite.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace engine {

/// The float nearest to value, or nothing when value rounds past the largest float. The bound is half
/// a step beyond it, so the shortest text of the largest float (3.4028235e38, a little above) reads back.
inline std::optional<float> ToSingle(double value) {
    constexpr double kLargest = static_cast<double>(FLT_MAX);
    if (std::isnan(value)) return static_cast<float>(value);
    if (std::fabs(value) >= kLargest + std::ldexp(1.0, 103)) return std::nullopt;
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

} // namespace engine
