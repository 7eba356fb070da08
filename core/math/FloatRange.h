#pragma once
// A configurable interval of floats, continuous or snapped to an even grid between its bounds.

#include <cstdint>
#include <memory>
#include <string>

namespace skarvel {

/// A reference object: components hold theirs by std::shared_ptr and hand that out, so a caller's
/// Scale or Offset changes the one range every holder sees. It is not copied implicitly.
class FloatRange {
public:
    /// Lower bound.
    float Min = 0.0f;
    /// Upper bound.
    float Max = 0.0f;
    /// Interior grid points; negative means continuous, n >= 0 splits the span into n + 1 intervals.
    int32_t Steps = -1;

    /// 0..0, continuous.
    FloatRange() = default;
    /// The bounds and step count as given; nothing is swapped or checked.
    FloatRange(float min, float max, int32_t steps = -1) : Min(min), Max(max), Steps(steps) {}
    FloatRange(const FloatRange&) = delete;
    FloatRange& operator=(const FloatRange&) = delete;

    /// The shared 0..0 range, read-only.
    static const std::shared_ptr<const FloatRange>& Zero();
    /// The shared 0..1 range, read-only.
    static const std::shared_ptr<const FloatRange>& ZeroToOne();
    /// The shared NaN..NaN range that marks "no range", read-only.
    static const std::shared_ptr<const FloatRange>& Invalid();

    /// Min <= Max (false when a bound is NaN).
    bool IsValid() const { return Min <= Max; }
    /// Max - Min; negative for an inverted range.
    float Length() const { return Max - Min; }
    /// The middle of the range.
    float Center() const { return Min + (Max - Min) * 0.5f; }
    /// A random value; on a stepped range every grid value is equally likely.
    float RandomValue() const;

    /// Where x lies in the range, as a ratio that is not limited.
    float InverseLerpUnclamped(float x) const { return InverseLerpUnclamped(Min, Max, x); }
    /// Where x lies in the range, limited to 0..1.
    float InverseLerp(float x) const { return InverseLerp(Min, Max, x); }
    /// Whether x lies within the bounds, both inclusive.
    bool Contains(float x) const { return x >= Min && x <= Max; }
    /// x limited to the bounds.
    float Clamp(float x) const { return Clamp(Min, Max, x); }
    /// x limited to the bounds and snapped to the grid.
    float ClampQuantized(float x) const { return Quantize(Clamp(x)); }
    /// x snapped to the grid (continued past the bounds); unchanged on a continuous range.
    float Quantize(float x) const;
    /// The snapped value at ratio t; t is not limited, so it extrapolates.
    float Evaluate(float t) const { return Quantize(Min + (Max - Min) * t); }
    /// Multiplies both bounds in place.
    FloatRange& Scale(float factor);
    /// Shifts both bounds in place.
    FloatRange& Offset(float delta);
    /// "[Min, Max]".
    std::string ToString() const;

    /// (x - min) / (max - min).
    static float InverseLerpUnclamped(float min, float max, float x) { return (x - min) / (max - min); }
    /// The ratio limited to 0..1 (NaN passes through).
    static float InverseLerp(float min, float max, float x);
    /// Whether x lies in [min, max].
    static bool Contains(float min, float max, float x) { return max >= x && min <= x; }
    /// x limited to [min, max] by the engine's clamp.
    static float Clamp(float min, float max, float x);
    /// min + (max - min) * t, t not limited.
    static float Lerp(float min, float max, float t) { return min + (max - min) * t; }
    /// A random value in the closed interval.
    static float RandomBetween(float min, float max);
};

} // namespace skarvel
