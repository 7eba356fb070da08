/*
 * Backs an interval of floats whose draws and lookups can snap to an evenly spaced grid. Quantize
 * holds the grid arithmetic: RandomValue passes its draw through it, as the header's
 * ClampQuantized and Evaluate do with their results. Scale and Offset rewrite the bounds in place
 * and return the same object, so calls can be chained.
 */
#include "core/math/FloatRange.h"

#include <limits>

#include "engine/lang/Format.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {

// Steps + 1 without overflow at the top of the int range.
float Intervals(int32_t steps) { return static_cast<float>(static_cast<int64_t>(steps) + 1); }

} // namespace

// Handed out as pointers to const, so a shared constant cannot be changed by accident.
const std::shared_ptr<const FloatRange>& FloatRange::Zero() {
    static const std::shared_ptr<const FloatRange> zero = std::make_shared<const FloatRange>(0.0f, 0.0f);
    return zero;
}

const std::shared_ptr<const FloatRange>& FloatRange::ZeroToOne() {
    static const std::shared_ptr<const FloatRange> zeroToOne = std::make_shared<const FloatRange>(0.0f, 1.0f);
    return zeroToOne;
}

const std::shared_ptr<const FloatRange>& FloatRange::Invalid() {
    // NaN fails every ordered comparison and even equality with itself, so detect this range with
    // IsValid, not by comparing bounds.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    static const std::shared_ptr<const FloatRange> invalid = std::make_shared<const FloatRange>(nan, nan);
    return invalid;
}

float FloatRange::RandomValue() const {
    // Widening by half an interval gives the two end values a full cell each.
    const float half = Steps < 0 ? 0.0f : (Max - Min) / (Intervals(Steps) * 2.0f);
    // For 0..1 with Steps 3, half is 0.125, so the draw covers -0.125..1.125: five grid values,
    // each with a cell 0.25 wide. Without the widening, 0 and 1 would come up half as often as the
    // others.
    return Quantize(engine::Random::Range(Min - half, Max + half));
}

float FloatRange::Quantize(float x) const {
    if (Steps < 0) return x;
    // For 0..1 with Steps 3, step is 0.25; x = 0.6 gives u = 2.4, which rounds to 2 and returns
    // 0.5.
    const float step = (Max - Min) / Intervals(Steps);
    const float u = (x - Min) / step;
    return step * engine::Mathf::Round(u) + Min;
}

FloatRange& FloatRange::Scale(float factor) {
    Min *= factor;
    Max *= factor;
    return *this;
}

FloatRange& FloatRange::Offset(float delta) {
    Min += delta;
    Max += delta;
    return *this;
}

std::string FloatRange::ToString() const { return engine::Format("[{0}, {1}]", Min, Max); }

float FloatRange::InverseLerp(float min, float max, float x) {
    return engine::Mathf::Clamp01(InverseLerpUnclamped(min, max, x));
}

float FloatRange::Clamp(float min, float max, float x) { return engine::Mathf::Clamp(x, min, max); }

float FloatRange::RandomBetween(float min, float max) { return engine::Random::Range(min, max); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::FloatRange;
    engine::Registration::Class<FloatRange>("skarvel.FloatRange")
        .Field("Min", &FloatRange::Min)
        .Field("Max", &FloatRange::Max)
        .Field("Steps", &FloatRange::Steps)
        .Constructor<>();
}
