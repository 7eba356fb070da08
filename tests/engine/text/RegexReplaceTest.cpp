/*
 * Checks how Regex rewrites text: replacement patterns, callbacks, splitting and escaping. Most
 * cases are rows of a table, and one parameterized body runs for each row, so a new case usually
 * needs just a new row. The rows give exact results, including the empty strings and literal
 * dollar signs that are easy to lose.
 */
#include <gtest/gtest.h>

#include "engine/lang/Exceptions.h"
#include "engine/text/Regex.h"

namespace {

using engine::Regex;
using engine::RegexOptions;

struct ReplaceCase {
    std::string pattern;
    RegexOptions options;
    std::string input;
    std::string replacement;
    std::string expected;
};

class RegexReplaceTable : public testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplaceTable, ExpandsTheReplacementPattern) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(Regex(c.pattern, c.options).Replace(c.input, c.replacement), c.expected)
        << c.pattern << " / " << c.replacement;
}

constexpr auto None = RegexOptions::None;

// Unnamed groups are numbered before named ones, so in the third row $1 is the value and $2 is the
// key k. "$+" means the last group even if it took no part, which gives "<>" for the "a". "$12"
// stays literal without a group 12, but under ECMAScript it is read as group 1 followed by "2".
// "x*" matches emptily at offsets 0 to 3 of "abc", hence four dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexReplaceTable,
    testing::Values(
        ReplaceCase{R"((\w+) (\w+))", None, "hello world", "$2 $1", "world hello"},
        ReplaceCase{R"((?<k>\w+)=(?<v>\w+))", None, "a=1;b=2", "${v}:${k}", "1:a;2:b"},
        ReplaceCase{R"((?<k>\w+)=(\w+))", None, "a=1", "$1|$2|${1}", "1|a|1"},
        ReplaceCase{"b", None, "abc", "[$&|$0|$`|$'|$_]", "a[b|b|a|c|abc]c"},
        ReplaceCase{R"((a)|(b))", None, "ab", "<$+>", "<><b>"},
        ReplaceCase{"b", None, "abc", "$$-$", "a$-$c"},
        // A "$" that names no group stays literal text.
        ReplaceCase{"(b)", None, "abc", "$12 $9 ${x} ${2} $ {1} $!", "a$12 $9 ${x} ${2} $ {1} $!c"},
        ReplaceCase{"(b)", RegexOptions::ECMAScript, "abc", "$12", "ab2c"},
        ReplaceCase{"x*", None, "abc", "-", "-a-b-c-"},
        ReplaceCase{"z", None, "abc", "$1", "abc"}));

TEST(RegexReplace, EvaluatorSeesEachMatchInOrder) {
    std::vector<int32_t> seen;
    std::string out = Regex(R"((?<n>\d+))").Replace("a1b22c", [&](const engine::Match& m) {
        // The index refers to the original input, not to the text built so far: the digits start
        // at 1 and 3.
        seen.push_back(m.Index());
        return std::to_string(std::stoi(m.Groups()["n"].Value()) * 2);
    });
    EXPECT_EQ(out, "a2b44c");
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Regex::Replace("AbC", "[a-z]", [](const engine::Match&) { return std::string("_"); },
                             RegexOptions::IgnoreCase),
              "___");
    // An empty callback is an error even though the pattern would match. It is not taken as an
    // empty replacement.
    EXPECT_THROW(Regex("a").Replace("a", engine::MatchEvaluator{}), engine::ArgumentNullError);
}

struct SplitCase {
    std::string pattern;
    std::string input;
    std::vector<std::string> expected;
};

class RegexSplitTable : public testing::TestWithParam<SplitCase> {};

TEST_P(RegexSplitTable, SplitsAsTheRuntime) {
    const SplitCase& c = GetParam();
    // The static form takes the input first and the pattern second, the reverse of the order in
    // the case.
    EXPECT_EQ(Regex::Split(c.input, c.pattern), c.expected) << c.pattern << " on " << c.input;
}

// A separator at either end gives an empty string there. With the empty pattern, matches fall at
// byte offsets 0, 1, 3 and 4, since é takes two bytes, so the result also starts and ends with an
// empty string.
INSTANTIATE_TEST_SUITE_P(Cases, RegexSplitTable,
                         testing::Values(SplitCase{",", "a,b,,c", {"a", "b", "", "c"}},
                                         SplitCase{",", "abc", {"abc"}},
                                         SplitCase{",", ",a,", {"", "a", ""}},
                                         // Captured text joins the result; groups that took no part do not.
                                         SplitCase{"(,)", "a,b", {"a", ",", "b"}},
                                         SplitCase{R"((-)|(\+))", "1-2+3", {"1", "-", "2", "+", "3"}},
                                         SplitCase{"(?:,)", "a,b", {"a", "b"}},
                                         // An empty match splits between characters, whole UTF-8 ones.
                                         SplitCase{"", "aéb", {"", "a", "é", "b", ""}}));

struct EscapeCase {
    std::string text;
    std::string escaped;
};

class RegexEscapeTable : public testing::TestWithParam<EscapeCase> {};

TEST_P(RegexEscapeTable, EscapesAndRoundTrips) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(Regex::Escape(c.text), c.escaped);
    EXPECT_EQ(Regex::Unescape(c.escaped), c.text);
    // The escaped text, used as a pattern, must find the original between the brackets, which
    // shows that no character kept a special meaning.
    engine::Match match = Regex(Regex::Escape(c.text)).Match("<" + c.text + ">");
    EXPECT_TRUE(match.Success());
    EXPECT_EQ(match.Value(), c.text);
}

// Closing brackets, hyphen, comma and é need no backslash. Tab and line breaks become letter
// escapes, while a space gets a backslash before it.
INSTANTIATE_TEST_SUITE_P(Cases, RegexEscapeTable,
                         testing::Values(EscapeCase{R"(\*+?|{[()^$.#)", R"(\\\*\+\?\|\{\[\(\)\^\$\.\#)"},
                                         EscapeCase{"a b\tc\nd\re\ff", R"(a\ b\tc\nd\re\ff)"},
                                         EscapeCase{"]}-,é", "]}-,é"}));

TEST(RegexEscape, UnescapeReadsTheRuntimesEscapes) {
    // Octal 101 is 65, the letter A, and \cA and \ca both give character 1. The expected literal
    // is split after \xA9 because the A that follows would otherwise be read as another hex digit.
    EXPECT_EQ(Regex::Unescape(R"(\x41\u00e9\101\cA\ca\v\a\e\.\[)"), "A\xC3\xA9" "A\x01\x01\v\a\x1B.[");
    // The two surrogates combine into one character of four UTF-8 bytes.
    EXPECT_EQ(Regex::Unescape(R"(\uD83D\uDE00)"), "\xF0\x9F\x98\x80");
    // A high surrogate without its partner becomes the replacement character U+FFFD, and the x
    // after it is kept.
    EXPECT_EQ(Regex::Unescape(R"(\uD83Dx)"), "\xEF\xBF\xBDx");
    // A lone backslash at the end, an unknown letter, too few hex digits, and \c with no letter
    // after it.
    for (const char* bad : {"a\\", R"(\q)", R"(\x4)", R"(\u12)", R"(\c)", R"(\c1)"})
        EXPECT_THROW(Regex::Unescape(bad), engine::ArgumentError) << bad;
}

} // namespace
