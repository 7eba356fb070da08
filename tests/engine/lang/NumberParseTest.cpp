/*
 * Checks that text is parsed into 32- and 64-bit integers, floats and doubles under a set of style
 * flags. The throwing and the Try forms are run on the same inputs: where one throws a format or
 * overflow error, the other returns false. Bad style flags are a separate kind of mistake and
 * throw from both forms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/lang/Exceptions.h"
#include "engine/lang/NumberParse.h"

namespace {

using engine::NumberStyles;
using namespace std::literals;

// Format and Overflow are kept apart because the throwing form raises a different error for each,
// while the Try form returns false for both.
enum class Outcome { Value, Format, Overflow };

// The text is a string_view so that a row can contain null characters. The value stays 0 in rows
// that fail, where it is not used.
struct IntCase {
    std::string_view text;
    NumberStyles style;
    Outcome outcome;
    int64_t value = 0;
};

TEST(NumberParse, IntegersFollowTheRuntimeRules) {
    const auto Any = NumberStyles::Any;
    // The value decides, not the spelling: 1.5e1 is accepted as 15, while 1.5 keeps a fraction and
    // overflows. Group commas may stand anywhere after the first digit, so "1,,2," is 12. Hex text
    // fills the bits directly: FFFFFFFF is -1, leading zeros do not count, and a ninth significant
    // digit overflows.
    const IntCase cases[] = {
        {"42", Any, Outcome::Value, 42},
        {"  \t-42 \n", Any, Outcome::Value, -42},
        {"+7", Any, Outcome::Value, 7},
        {"7-", Any, Outcome::Value, -7},
        {"(12)", Any, Outcome::Value, -12},
        {"1,234,567", Any, Outcome::Value, 1234567},
        {"1,,2,", Any, Outcome::Value, 12},
        {"1.000", Any, Outcome::Value, 1},
        {"1.5e1", Any, Outcome::Value, 15},
        {"2E+3", Any, Outcome::Value, 2000},
        {"\xC2\xA4" "5", Any, Outcome::Value, 5},
        {"-0", Any, Outcome::Value, 0},
        {"7\0\0"sv, Any, Outcome::Value, 7},
        {"2147483647", Any, Outcome::Value, 2147483647},
        {"-2147483648", Any, Outcome::Value, -2147483648LL},
        {"2147483648", Any, Outcome::Overflow},
        {"99999999999", Any, Outcome::Overflow},
        {"1.5", Any, Outcome::Overflow}, // a fraction does not fit an integer
        {"1e-1", Any, Outcome::Overflow},
        {"", Any, Outcome::Format},
        {"   ", Any, Outcome::Format},
        {"- 5", Any, Outcome::Format},
        {",5", Any, Outcome::Format},
        {"(5", Any, Outcome::Format},
        {"5)", Any, Outcome::Format},
        {"(-5)", Any, Outcome::Format},
        {"--5", Any, Outcome::Format},
        {"5 5", Any, Outcome::Format},
        {"1e", Any, Outcome::Format},
        {"0x10", Any, Outcome::Format},
        {"99999999999x", Any, Outcome::Format}, // a malformed text is a format error, not an overflow
        {"1,000", NumberStyles::Integer, Outcome::Format},
        {"1.0", NumberStyles::Integer, Outcome::Format},
        {" 5", NumberStyles::None, Outcome::Format},
        {"1,000.0", NumberStyles::Number, Outcome::Value, 1000},
        {"1e3", NumberStyles::Number, Outcome::Format},
        {" ff ", NumberStyles::HexNumber, Outcome::Value, 255},
        {"FFFFFFFF", NumberStyles::HexNumber, Outcome::Value, -1},
        {"000000001", NumberStyles::HexNumber, Outcome::Value, 1},
        {"100000000", NumberStyles::HexNumber, Outcome::Overflow},
        {"-1", NumberStyles::HexNumber, Outcome::Format},
        {"g", NumberStyles::HexNumber, Outcome::Format},
    };
    for (const IntCase& c : cases) {
        const std::string_view text = c.text;
        // A start value that no row expects, so a result of 0 after a format error shows that the
        // parser wrote it.
        int32_t result = -99;
        const bool parsed = engine::TryParseInt32(text, result, c.style);
        switch (c.outcome) {
        case Outcome::Value:
            EXPECT_TRUE(parsed) << c.text;
            EXPECT_EQ(result, c.value) << c.text;
            EXPECT_EQ(engine::ParseInt32(text, c.style), c.value) << c.text;
            break;
        case Outcome::Format:
            EXPECT_FALSE(parsed) << c.text;
            EXPECT_EQ(result, 0) << c.text;
            EXPECT_THROW(engine::ParseInt32(text, c.style), engine::FormatError) << c.text;
            break;
        case Outcome::Overflow:
            EXPECT_FALSE(parsed) << c.text;
            EXPECT_THROW(engine::ParseInt32(text, c.style), engine::OverflowError) << c.text;
            break;
        }
    }
}

TEST(NumberParse, Int64UsesItsOwnRange) {
    EXPECT_EQ(engine::ParseInt64("9,223,372,036,854,775,807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(engine::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(engine::ParseInt64("2147483648"), 2147483648LL);
    EXPECT_THROW(engine::ParseInt64("9223372036854775808"), engine::OverflowError);
    // Twenty digits go beyond even the unsigned 64-bit range, unlike the case above, which is just
    // one past the signed maximum.
    EXPECT_THROW(engine::ParseInt64("99999999999999999999"), engine::OverflowError);
    // Sixteen hex digits fill all 64 bits and read as two's complement; a seventeenth has no room.
    EXPECT_EQ(engine::ParseInt64("FFFFFFFFFFFFFFFF", NumberStyles::HexNumber), -1);
    EXPECT_THROW(engine::ParseInt64("1FFFFFFFFFFFFFFFF", NumberStyles::HexNumber), engine::OverflowError);
    try {
        (void)engine::ParseInt64("x");
        ADD_FAILURE();
    } catch (const engine::FormatError& error) {
        EXPECT_STREQ(error.what(), "Input string was not in a correct format.");
    }
}

TEST(NumberParse, FloatingPointTextsAndSymbols) {
    // Values too small become 0 without an error, as 1e-400 shows, while values too large throw
    // further down. Digits beyond the precision of a double are accepted and rounded. Parentheses
    // mean a negative number.
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5},
        {" -1,234.5e-2 ", -12.345},
        {".5", 0.5},
        {"5.", 5.0},
        {"(2.5)", -2.5},
        {"1e308", 1e308},
        {"1e-400", 0.0},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"0.1000000000000000055511151231257827", 0.1},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {" -Infinity ", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& [text, value] : cases) {
        // Exact equality is intended: the parser must reach the same double as the compiler does
        // for the literal.
        EXPECT_EQ(engine::ParseDouble(text), value) << text;
        double result = 0;
        EXPECT_TRUE(engine::TryParseDouble(text, result)) << text;
    }
    EXPECT_TRUE(std::isnan(engine::ParseDouble("NaN")));
    EXPECT_TRUE(std::isnan(engine::ParseSingle(" NaN")));
    // The runtime drops the sign of a zero written without a decimal point.
    EXPECT_FALSE(std::signbit(engine::ParseDouble("-0")));
    // The names of the special values are case-sensitive and must stand alone apart from white
    // space; a minus is accepted before Infinity but a plus is not.
    for (const char* text : {"nan", "infinity", "+Infinity", "1.5.2", "e5", "", "1e5x", "Infinity5"}) {
        EXPECT_THROW(engine::ParseDouble(text), engine::FormatError) << text;
        // Starts at 1 so that the 0 checked below must come from the failed parse.
        double result = 1;
        EXPECT_FALSE(engine::TryParseDouble(text, result)) << text;
        EXPECT_EQ(result, 0.0) << text;
    }
    // The largest double is about 1.8e308, so this is the first power of ten out of range.
    EXPECT_THROW(engine::ParseDouble("1e309"), engine::OverflowError);
    // The Float style does not allow group separators, and a comma is not taken as a decimal
    // point.
    EXPECT_THROW(engine::ParseDouble("1,5", NumberStyles::Float), engine::FormatError);
}

TEST(NumberParse, SingleIsTheNarrowedDouble) {
    EXPECT_EQ(engine::ParseSingle("0.1"), 0.1f);
    EXPECT_EQ(engine::ParseSingle("3.4028234e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(engine::ParseSingle("-Infinity"), -std::numeric_limits<float>::infinity());
    // Fits a double but lies above the largest float, about 3.4028235e38, so the range check has
    // to apply to the narrowed value.
    EXPECT_THROW(engine::ParseSingle("3.5e38"), engine::OverflowError);
    float result = 1;
    EXPECT_FALSE(engine::TryParseSingle("1e39", result));
    EXPECT_EQ(result, 0.0f);
}

TEST(NumberParse, InvalidStylesAreArgumentErrors) {
    int32_t value = 0;
    double number = 0;
    // The text is valid in these calls, so the error can come from the style alone.
    EXPECT_THROW(engine::ParseInt32("1", NumberStyles(1024)), engine::ArgumentError);
    EXPECT_THROW(engine::ParseInt32("1", NumberStyles::HexNumber | NumberStyles::AllowLeadingSign), engine::ArgumentError);
    // The Try form returns false for bad text but still throws for a bad style, so callers cannot
    // treat it as free of exceptions.
    EXPECT_THROW(engine::TryParseInt32("1", value, NumberStyles::HexNumber | NumberStyles::AllowThousands), engine::ArgumentError);
    EXPECT_THROW(engine::TryParseDouble("1", number, NumberStyles::HexNumber), engine::ArgumentError);
}

} // namespace
