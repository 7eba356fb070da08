/*
 * Turns doubles into integers by two routes that share one range test. The checked conversions
 * round half to even and throw when the result does not fit, while the truncating ones drop the
 * fraction and fall back to the signed type's minimum. Both test the already integral double
 * before casting it.
 */
#include "engine/lang/Convert.h"

#include <cmath>
#include <limits>

#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

// Integral doubles only; every bound below is exactly representable.
template <typename Int>
bool FitsRounded(double rounded) {
    constexpr double min = static_cast<double>(std::numeric_limits<Int>::min());
    // max + 1 is a power of two, so the comparison needs no rounding.
    constexpr double limit = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    // The upper bound is exclusive: for uint8_t it is (127 + 1) * 2 = 256, so 255 passes and 256
    // fails.
    return rounded >= min && rounded < limit; // false for NaN
}

template <typename Int>
Int ToChecked(double value, const char* message) {
    const double rounded = Convert::RoundHalfEven(value);
    // The test follows rounding, so for a byte 255.4 becomes 255 and passes, but 255.5 becomes 256
    // and throws.
    if (!FitsRounded<Int>(rounded)) throw OverflowError(message);
    return static_cast<Int>(rounded);
}

template <typename Int>
Int Truncated(double value) {
    const double truncated = std::trunc(value);
    return FitsRounded<Int>(truncated) ? static_cast<Int>(truncated) : std::numeric_limits<Int>::min();
}

} // namespace

double Convert::RoundHalfEven(double value) noexcept {
    const double truncated = std::trunc(value);
    const double fraction = value - truncated; // exact for every double
    const double away = std::copysign(1.0, value);
    if (std::fabs(fraction) > 0.5) return truncated + away;
    // A tie moves away from zero only when the truncated part is odd: 2.5 stays 2, 3.5 becomes 4,
    // -1.5 becomes -2. For infinities the fraction is NaN, both tests fail and the value returns
    // unchanged.
    if (std::fabs(fraction) == 0.5 && std::fmod(truncated, 2.0) != 0.0) return truncated + away;
    return truncated;
}

int32_t Convert::ToInt32(double value) {
    return ToChecked<int32_t>(value, "Value was either too large or too small for an Int32.");
}

int64_t Convert::ToInt64(double value) {
    return ToChecked<int64_t>(value, "Arithmetic operation resulted in an overflow.");
}

int16_t Convert::ToInt16(double value) {
    return ToChecked<int16_t>(value, "Value was either too large or too small for an Int16.");
}

uint8_t Convert::ToByte(double value) {
    return ToChecked<uint8_t>(value, "Value was either too large or too small for an unsigned byte.");
}

int32_t Convert::TruncToInt32(double value) noexcept { return Truncated<int32_t>(value); }

int64_t Convert::TruncToInt64(double value) noexcept { return Truncated<int64_t>(value); }

uint32_t Convert::TruncToUInt32(double value) noexcept {
    // Going through 64 bits makes negatives wrap: -1.0 gives 4294967295.
    return static_cast<uint32_t>(static_cast<uint64_t>(TruncToInt64(value)));
}

int32_t Convert::RoundToEvenInt32(double value) noexcept { return TruncToInt32(RoundHalfEven(value)); }

} // namespace engine
