/*
 * Checks two families of number conversion in Convert. The checked ones round to the nearest
 * integer, ties going to the even neighbour, and throw when the result does not fit. The raw ones
 * cut off the fraction and return a fixed value instead of throwing. RoundToEvenInt32 combines the
 * two: it rounds like the first family and fails like the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/lang/Convert.h"
#include "engine/lang/Exceptions.h"

namespace {

using engine::Convert;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(Convert, CheckedConversionsRoundHalfToEven) {
    // The range is tested after rounding: 2147483647.4 becomes the maximum, and -2147483648.5 is a
    // tie that goes to the even minimum.
    const std::pair<double, int32_t> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
        {2147483647.4, 2147483647}, {-2147483648.5, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(Convert::ToInt32(value), expected) << value;
    // 2147483647.5 is a tie whose even neighbour is 2147483648, one too many; -2147483648.6 rounds
    // to one below the minimum.
    for (double value : {2147483647.5, -2147483648.6, Inf, -Inf, NaN})
        EXPECT_THROW(Convert::ToInt32(value), engine::OverflowError) << value;

    EXPECT_EQ(Convert::ToInt64(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    // The largest int64_t has no exact double, and 2^63 is the first one past it, so the upper
    // limit must exclude that value.
    EXPECT_THROW(Convert::ToInt64(9223372036854775808.0), engine::OverflowError);
    EXPECT_THROW(Convert::ToInt64(NaN), engine::OverflowError);
    EXPECT_EQ(Convert::ToInt16(-32768.4), -32768);
    EXPECT_THROW(Convert::ToInt16(32767.5), engine::OverflowError);
    EXPECT_EQ(Convert::ToByte(255.4), 255);
    // -0.5 rounds to zero and fits, while -0.6 rounds to -1 and does not.
    EXPECT_EQ(Convert::ToByte(-0.5), 0);
    EXPECT_THROW(Convert::ToByte(-0.6), engine::OverflowError);
    EXPECT_THROW(Convert::ToByte(255.5), engine::OverflowError);
}

TEST(Convert, RawCastsGiveTheX86IndefiniteValue) {
    constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();
    // Min32 is ambiguous as a result: -2147483648.9 really truncates to it, while for NaN,
    // infinities and values out of range it stands for failure.
    const std::pair<double, int32_t> cases[] = {
        {1.9, 1}, {-1.9, -1}, {2147483647.9, 2147483647}, {-2147483648.9, Min32},
        {2147483648.0, Min32}, {-2147483649.0, Min32}, {1e30, Min32}, {Inf, Min32}, {-Inf, Min32}, {NaN, Min32},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(Convert::TruncToInt32(value), expected) << value;
    EXPECT_EQ(Convert::TruncToInt32(3.9f), 3);
    EXPECT_EQ(Convert::TruncToInt64(-9.0e18), -9000000000000000000LL);
    // 2^63 is about 9.22e18, so 9.3e18 no longer fits.
    EXPECT_EQ(Convert::TruncToInt64(9.3e18), Min64);
    EXPECT_EQ(Convert::TruncToInt64(NaN), Min64);
    // Unsigned: the low word of the 64-bit cast, so the top of a [0, 2^32] draw wraps to 0.
    const std::pair<double, uint32_t> unsignedCases[] = {
        {4294967295.9, 4294967295u}, {4294967296.0, 0u}, {2147483648.5, 2147483648u}, {-1.5, 4294967295u},
        {NaN, 0u}, {Inf, 0u},
    };
    // -1.5 truncates to -1, whose low 32 bits are 4294967295. NaN gives the 64-bit minimum, whose
    // low 32 bits are zero.
    for (const auto& [value, expected] : unsignedCases) EXPECT_EQ(Convert::TruncToUInt32(value), expected) << value;
}

TEST(Convert, RoundToIntIsHalfEvenThenTheRawCast) {
    EXPECT_EQ(Convert::RoundToEvenInt32(2.5f), 2);
    EXPECT_EQ(Convert::RoundToEvenInt32(3.5f), 4);
    EXPECT_EQ(Convert::RoundToEvenInt32(-3.5), -4);
    EXPECT_EQ(Convert::RoundToEvenInt32(NaN), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Convert::RoundToEvenInt32(3e9), std::numeric_limits<int32_t>::min());
    // This is the largest double below one half; adding 0.5 and taking the floor would wrongly
    // give 1.
    EXPECT_EQ(Convert::RoundHalfEven(0.49999999999999994), 0.0);
    // From 2^52 upwards doubles are whole numbers, so 2^52 + 1 must come back unchanged; adding
    // 0.5 first would move it to the next even value.
    EXPECT_EQ(Convert::RoundHalfEven(4503599627370497.0), 4503599627370497.0);
    // The sign is tested on its own because -0.0 == 0.0 is true.
    EXPECT_TRUE(std::signbit(Convert::RoundHalfEven(-0.5)));
}

} // namespace
