/*
 * Compares formatted text with expected strings for numbers, booleans, characters, strings and
 * empty boxes. Tables of cases go through a shared helper that formats one boxed argument, while
 * the tests of alignment, escapes and long formats call Format with several arguments. Two sweeps
 * need no table: one measures the general form against the C library over random bit patterns, the
 * other compares the plain form with "G" around powers of ten. Errors are checked last, including
 * that a failed append leaves the text unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/lang/Format.h"

namespace {

using engine::Box;
using engine::Format;
using engine::FormatError;

// One row: the argument is boxed, so values of different types fit in one table.
struct Case {
    const char* format;
    Box arg;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format \"" << c.format << "\"");
        // Format takes its arguments as an array here, so the single box is wrapped in an array of
        // one.
        const Box args[] = {c.arg};
        EXPECT_EQ(Format(c.format, args), c.expected);
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The general form: 7 significant digits for float, 15 for double, exponent notation
// from the precision upwards and below 1E-04.
TEST(Format, GeneralForm) {
    // The precision decides when the exponent appears: 1e14 has 15 digits and is written out, 1e15
    // would need 16 and becomes 1E+15. 0.1 + 0.2 prints as 0.3 because its error lies beyond the
    // 15th digit. Negative zero loses its sign, and a numeric format on a string is ignored.
    ExpectAll({
        {"{0}", 1.5f, "1.5"},
        {"{0}", 1.0f / 3, "0.3333333"},
        {"{0}", 123456789.0f, "1.234568E+08"},
        {"{0}", 1234567.0f, "1234567"},
        {"{0}", 1e-7f, "1E-07"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", -0.0f, "0"},
        {"{0}", std::numeric_limits<float>::max(), "3.402823E+38"},
        {"{0}", 1.0 / 3, "0.333333333333333"},
        {"{0}", 0.1 + 0.2, "0.3"},
        {"{0}", -2.5, "-2.5"},
        {"{0}", 1e14, "100000000000000"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {"{0}", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {"{0}", kNaN, "NaN"},
        {"{0}", kInf, "Infinity"},
        {"{0}", -kInf, "-Infinity"},
        {"{0:F2}", kNaN, "NaN"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G3}", 0.0001234, "0.000123"},
        {"{0:g4}", 1e-10, "1e-10"},
        {"{0:G17}", 0.1, "0.10000000000000001"},
        {"{0:G}", 2.5f, "2.5"},
        {"{0:}", 2.5, "2.5"},
        {"{0}", 42, "42"},
        {"{0}", int64_t{-9223372036854775807 - 1}, "-9223372036854775808"},
        {"{0}", std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"{0}", 'x', "x"},
        {"{0:F2}", "text", "text"},
        {"{0}", Box(), ""},
    });
}

// Fixed, grouped and percent forms round half away from zero on the 7- or 15-digit text.
// Over arbitrary bit patterns the general form is the value correctly rounded to 7 (float)
// or 15 (double) significant digits, as the C library's %G gives it.
TEST(Format, GeneralFormRoundsEveryValueCorrectly) {
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    std::mt19937_64 bits(20261219);
    char expected[64];
    for (int i = 0; i < 20000; ++i) {
        const uint64_t pattern = bits();
        float single;
        // The float takes the low half of the same 64 bits the double uses, so one draw serves
        // both checks.
        const auto low = static_cast<uint32_t>(pattern);
        // Copying the bytes reinterprets the bits without breaking the aliasing rules, and reaches
        // denormals as well as ordinary values.
        std::memcpy(&single, &low, sizeof single);
        double wide;
        std::memcpy(&wide, &pattern, sizeof wide);
        // Zero and non-finite values are left out because the two sides spell them differently:
        // the C library writes -0 and INF where the engine writes 0 and Infinity.
        if (std::isfinite(single) && single != 0.0f) {
            // Widening a float to double is exact, so the C library rounds just once, from the
            // true value.
            std::snprintf(expected, sizeof expected, "%.7G", static_cast<double>(single));
            ASSERT_EQ(engine::ToText(single), expected) << std::hexfloat << single;
        }
        if (std::isfinite(wide) && wide != 0.0) {
            std::snprintf(expected, sizeof expected, "%.15G", wide);
            ASSERT_EQ(engine::ToText(wide), expected) << std::hexfloat << wide;
        }
    }
}

// Plain "{0}" writes the shortest digits directly when they are the rounded ones; "G" always
// rounds in full. Around each power of ten, where the two can part, they must agree.
TEST(Format, GeneralFormShortcutAgreesWithFullRounding) {
    // The range runs from about the smallest float denormal, near 1.4E-45, to the last power of
    // ten a double can hold.
    for (int decade = -45; decade <= 308; ++decade) {
        const double power = std::pow(10.0, decade);
        // Besides the power and its two neighbours, the products sit just below the next power,
        // where rounding may carry into a new digit: 9.9999999 at 7 digits becomes 10. At the last
        // decade the products overflow to infinity, which both forms must also write alike.
        for (double wide : {power, std::nextafter(power, 0.0), std::nextafter(power, kInf), power * 9.9999999,
                            power * 9.99999999999999}) {
            for (double value : {wide, -wide}) {
                const auto single = static_cast<float>(value);
                float below = single;
                // Walks up to 40 neighbouring floats towards zero, from either sign; once at zero
                // the value stays there. The test on single skips the walk when the value is not
                // finite as a float.
                for (int step = 0; step < 40 && std::isfinite(single); ++step) {
                    ASSERT_EQ(engine::ToText(below), engine::ToText(below, "G")) << std::hexfloat << below;
                    below = std::nextafter(below, 0.0f);
                }
                ASSERT_EQ(engine::ToText(value), engine::ToText(value, "G")) << std::hexfloat << value;
            }
        }
    }
}

TEST(Format, FixedNumberAndPercent) {
    // Rounding works on the shortened decimal text, not on the binary value. 2.675 is stored
    // slightly below that number, but its 15-digit text ends in 5 and so gives 2.68. A float keeps
    // 7 digits, so 123456789 becomes 123456800. A result that rounds to zero has no minus sign,
    // and a carry can add a group: 999.995 gives 1,000.00. Percent multiplies by 100 before
    // rounding: 0.12345 is 12.345, hence 12.35.
    ExpectAll({
        {"{0:F2}", 50.555, "50.56"},
        {"{0:F2}", 2.675, "2.68"},
        {"{0:F2}", 0.125f, "0.13"},
        {"{0:F1}", 1.05f, "1.1"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", -2.5, "-3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F0}", 0.05, "0"},
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F}", 1.5, "1.50"},
        {"{0:f3}", 1.5f, "1.500"},
        {"{0:F2}", 1e20, "100000000000000000000.00"},
        {"{0:F0}", 123456789.0f, "123456800"},
        {"{0:F2}", 42, "42.00"},
        {"{0:N2}", 1234.565, "1,234.57"},
        {"{0:N0}", 1234567.5, "1,234,568"},
        {"{0:N2}", -1234.5, "-1,234.50"},
        {"{0:N}", 999.995, "1,000.00"},
        {"{0:N1}", 0.05, "0.1"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N0}", 123, "123"},
        {"{0:P1}", 0.5, "50.0 %"},
        {"{0:P}", 0.12345, "12.35 %"},
        {"{0:P0}", -0.5f, "-50 %"},
        {"{0:P}", 12345.6, "1,234,560.00 %"},
        {"{0:P}", 1, "100.00 %"},
    });
}

TEST(Format, Scientific) {
    // The exponent has at least three digits, and its letter follows the case of the format. A
    // carry moves the exponent: 9.96 at one decimal rounds to 10.0 and is written 1.0E+001. The
    // float third shows 9 significant digits, and the rest of the ten decimals are filled with
    // zeros.
    ExpectAll({
        {"{0:E3}", 1234.5678, "1.235E+003"},
        {"{0:E}", 1.5, "1.500000E+000"},
        {"{0:e2}", 0.000123, "1.23e-004"},
        {"{0:E0}", 12345.0, "1E+004"},
        {"{0:E}", 0.0, "0.000000E+000"},
        {"{0:E3}", -1.5f, "-1.500E+000"},
        {"{0:E10}", 1.0f / 3, "3.3333334300E-001"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:E1}", 9.96, "1.0E+001"},
    });
}

// R: the general form at 7 (15) digits when that reads back as the same number, else 9 (17).
TEST(Format, RoundTrip) {
    // The float 123456789 is really 123456792. Its 7-digit text reads back as another float, so 9
    // digits are used. 1.5 already survives at 7 and stays short.
    ExpectAll({
        {"{0:R}", 0.1, "0.1"},
        {"{0:R}", 1.0 / 3, "0.33333333333333331"},
        {"{0:R}", 1e16, "1E+16"},
        {"{0:r}", 1.5f, "1.5"},
        {"{0:R}", 1.0f / 3, "0.333333343"},
        {"{0:R}", 123456789.0f, "123456792"},
        {"{0:R}", -0.0, "0"},
        {"{0:R}", kNaN, "NaN"},
    });
    // These must read back to exactly the same double, so the comparison is by equality with no
    // tolerance; 5e-324 is the smallest denormal.
    for (double value : {0.1 + 0.2, 1.0 / 3, 2.0 / 3e300, 5e-324, 123.456e7}) {
        std::string text = engine::ToText(value, "R");
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

// D and X are for integers only, and X shows the two's complement of the value's own width.
TEST(Format, DecimalAndHex) {
    // The precision of D counts digits and not the sign, so -5 at three digits is -005. The
    // smallest int64 has no positive counterpart in its type, which makes it the edge case for
    // both D and X. The width comes from the boxed type: -1 is FF as int8 but FFFFFFFF as int32.
    ExpectAll({
        {"{0:D5}", 42, "00042"},
        {"{0:D}", 42, "42"},
        {"{0:D3}", -5, "-005"},
        {"{0:d1}", int64_t{-9223372036854775807 - 1}, "-9223372036854775808"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X8}", 255, "000000FF"},
        {"{0:x}", 255, "ff"},
        {"{0:X}", int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:X}", int64_t{-9223372036854775807 - 1}, "8000000000000000"},
        {"{0:X}", int8_t{-1}, "FF"},
        {"{0:X}", int16_t{-2}, "FFFE"},
        {"{0:X2}", uint8_t{10}, "0A"},
        {"{0:D}", std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
    });
    EXPECT_EQ(engine::ToText(int32_t{-1}, "X"), "FFFFFFFF");
    // The precision is a minimum width: four digits asked for do not cut the sixteen that the
    // value needs.
    EXPECT_EQ(engine::ToText(int64_t{-1}, "X4"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(engine::ToText(uint64_t{3000000000}, "N0"), "3,000,000,000");
    EXPECT_EQ(engine::ToText(1.0f / 3), "0.3333333");
    EXPECT_EQ(engine::ToText(2.5, "F0"), "3");
}

TEST(Format, ItemsAlignmentAndEscapes) {
    // A positive width pads on the left and a negative one on the right. The width never shortens:
    // "abc" in a width of 2 stays whole.
    EXPECT_EQ(Format("{0,6:F2}|", 1.5), "  1.50|");
    EXPECT_EQ(Format("{0,-6}|", "ab"), "ab    |");
    EXPECT_EQ(Format("{0,2}|", "abc"), "abc|");
    EXPECT_EQ(Format("{0, -4}|{0,4}|", 7), "7   |   7|");
    EXPECT_EQ(Format("{0,3}|", Box()), "   |");
    // The two bytes are one UTF-8 character, so three spaces are added. Counting bytes would add
    // two.
    EXPECT_EQ(Format("{0,4}|", "\xC3\xA9"), "   \xC3\xA9|");
    EXPECT_EQ(Format("{0 }", 7), "7");
    EXPECT_EQ(Format("{0 ,3}", 7), "  7");
    // Braces pair up from the left: in "{{{0}}}" the first two give a literal brace, then comes
    // the item, and the last two give the closing brace.
    EXPECT_EQ(Format("{{0}} {{{0}}} a}}b", 5), "{0} {5} a}b");
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0} {1} {2}", 1, 2.5f, "x"), "1 2.5 x");
    // A vector of boxes serves as the whole argument list, not as one argument.
    std::vector<Box> list{Box(1), Box("two")};
    EXPECT_EQ(Format("{0}/{1}", list), "1/two");
    EXPECT_EQ(Format("({0:F1}, {1:F1}, {2:F1})", 1.0f, 2.0f, 3.0f), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", 1.0f, 0.0f, 0.0f, 1.0f),
              "RGBA(1.000, 0.000, 0.000, 1.000)");
}

// Literal runs and plain integers gather on the stack before they reach the text: formats
// longer than that store, braces at every offset of an eight-character step, and arguments
// boxed or not all come out whole.
TEST(Format, LongFormatsAndBracesAtEveryOffset) {
    std::string format;
    std::string expected;
    for (size_t i = 0; i < 120; ++i) {
        // The filler length cycles from 0 to 8, which shifts the braces through the positions of
        // an eight-character step.
        const std::string filler(i % 9, 'y');
        format += filler + "{{{0}}}" + (i % 5 == 0 ? "{1,4}" : "");
        expected += filler + "{-12345}" + (i % 5 == 0 ? "  ab" : "");
    }
    EXPECT_EQ(Format(format, -12345, "ab"), expected);
    const Box boxed[] = {Box(-12345), Box("ab")};
    EXPECT_EQ(Format(format, boxed), expected);

    // A single argument of 600 characters is mixed with short pieces, so the order has to hold
    // when long and short text alternate.
    const std::string longText(600, 'x');
    EXPECT_EQ(Format("a{0}b{1,3}c{0}{2}", longText, 7, uint64_t{18446744073709551615u}),
              "a" + longText + "b  7c" + longText + "18446744073709551615");
}

TEST(Format, MalformedFormatsAndIndexesThrow) {
    const char* badInput = "Input string was not in a correct format.";
    const char* badIndex =
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
    // Pairs a format with its exact message, because a bad index and a malformed text both raise
    // FormatError and the type alone cannot tell them apart.
    struct Bad {
        const char* format;
        const char* message;
    };
    // There are two arguments, so index 2 is the first one out of range. A minus sign in the index
    // is malformed text, not a bad index. In "{0}}" the item closes normally and the single brace
    // left over is the error.
    for (const Bad& c : std::vector<Bad>{
             {"{2}", badIndex},
             {"{0}{3}", badIndex},
             {"{", badInput},
             {"}", badInput},
             {"a{0", badInput},
             {"{ 0}", badInput},
             {"{-1}", badInput},
             {"{a}", badInput},
             {"{0,}", badInput},
             {"{0,-}", badInput},
             {"{0,- 3}", badInput},
             {"{0:F2", badInput},
             {"{0:F{2}", badInput},
             {"{0}}", badInput},
             {"{0 x}", badInput},
         }) {
        SCOPED_TRACE(c.format);
        // Appending to a text that already holds something leaves it as it was.
        std::string text = "kept ";
        const Box arguments[] = {Box(1), Box(2)};
        EXPECT_THROW(FormatTo(text, c.format, arguments), FormatError);
        // Matters most for "{0}{3}", where the first item is valid and the failure comes after it.
        EXPECT_EQ(text, "kept ");
        // EXPECT_THROW does not hand over the exception, so reading the message takes a catch
        // block. This call also passes plain integers where the one above passes boxes.
        try {
            Format(c.format, 1, 2);
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Numeric formats the value's type does not have.
    for (const Case& c : std::vector<Case>{
             {"{0:D}", 1.5, ""},
             {"{0:X}", 1.5f, ""},
             {"{0:R}", 42, ""},
             {"{0:Q}", 42, ""},
             {"{0:0.00}", 1.5, ""},
             {"{0:F123}", 1.5, ""},
         }) {
        SCOPED_TRACE(c.format);
        const Box args[] = {c.arg};
        // The expected text of these rows is never compared, since the call has to throw.
        EXPECT_THROW(Format(c.format, args), FormatError);
    }
}

} // namespace
