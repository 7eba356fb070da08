/*
 * Checks matching itself: which groups take part, how they are numbered, where they lie, how
 * options change the result, and which errors are raised. Offsets count UTF-8 bytes, not
 * characters, so é moves what follows by two. A table covers single matches, and separate tests
 * cover scanning, start offsets, lifetime and bad patterns. The last two tests hold the limits on
 * matching work from both sides: costly calls must throw, and long but cheap ones must succeed.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "engine/lang/Exceptions.h"
#include "engine/text/Regex.h"
#include "engine/text/RegexMatchTimeoutError.h"

namespace {

using engine::Regex;
using engine::RegexOptions;

struct GroupExpect {
    std::string key;                   // group number or name
    std::optional<std::string> value;  // nullopt: the group did not take part
    int32_t index = -1;                // checked when not -1
};

struct MatchCase {
    // Becomes part of the test name, so it must be unique in the table and made of letters, digits
    // or underscores.
    const char* label;
    std::string pattern;
    RegexOptions options;
    std::string input;
    bool success;
    int32_t groupCount;
    std::vector<GroupExpect> groups;
};

class RegexMatchTable : public testing::TestWithParam<MatchCase> {};

TEST_P(RegexMatchTable, GroupsMatchTheRuntime) {
    const MatchCase& c = GetParam();
    Regex regex(c.pattern, c.options);
    engine::Match match = regex.Match(c.input);
    ASSERT_EQ(match.Success(), c.success);
    EXPECT_EQ(regex.IsMatch(c.input), c.success);
    // A failed match has no groups to compare, so the count of 0 in such rows is not checked. A
    // failed match does in fact report one group, as a test below shows.
    if (!c.success) return;
    EXPECT_EQ(match.Groups().Count(), c.groupCount);
    for (const GroupExpect& e : c.groups) {
        // A key that starts with a digit is looked up by number, any other by name. The cast
        // matters because isdigit is undefined for negative char values, which UTF-8 bytes can be.
        bool byNumber = !e.key.empty() && std::isdigit(static_cast<unsigned char>(e.key[0]));
        const engine::Group& group = byNumber ? match.Groups()[std::stoi(e.key)] : match.Groups()[e.key];
        EXPECT_EQ(group.Success(), e.value.has_value()) << "group " << e.key;
        // A group that took no part reads as empty text, so Success is what tells it from a group
        // that matched nothing.
        EXPECT_EQ(group.Value(), e.value.value_or("")) << "group " << e.key;
        if (e.index >= 0) {
            EXPECT_EQ(group.Index(), e.index) << "group " << e.key;
        }
    }
}

constexpr auto kNoOptions = RegexOptions::None;

// The count includes group 0, the whole match. In MixedNumbering the unnamed month is group 1,
// then year is 2 and day is 3, although year comes first in the pattern. ExplicitCapture makes the
// plain (a) capture nothing, so n becomes group 1. In the ECMAScript row é is not a word
// character, so the match is the "a" at byte 3, after two bytes of é and a space. In the
// whitespace row the space inside the brackets still counts, so "abc " is matched with its
// trailing space.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexMatchTable,
    testing::Values(
        MatchCase{"MatchesAnywhere", R"(\d+)", kNoOptions, "ab 123 cd", true, 1, {{"0", "123", 3}}},
        // Unnamed groups are numbered first, named ones after them.
        MatchCase{"MixedNumbering", R"((?<year>\d{4})-(\d\d)-(?<day>\d\d))", kNoOptions, "on 2024-05-17", true, 4,
                  {{"1", "05"}, {"2", "2024", 3}, {"3", "17"}, {"year", "2024"}, {"day", "17"}}},
        MatchCase{"QuotedName", R"((?'word'\w+)!)", kNoOptions, "hey!", true, 2, {{"word", "hey"}, {"1", "hey"}}},
        MatchCase{"ExplicitCaptureKeepsNamed", R"((a)(?<n>b))", RegexOptions::ExplicitCapture, "ab", true, 2,
                  {{"1", "b"}, {"n", "b"}}},
        MatchCase{"OptionalGroupUnmatched", R"((a)?b)", kNoOptions, "b", true, 2, {{"1", std::nullopt}}},
        MatchCase{"MissingGroupIsEmpty", R"((a)b)", kNoOptions, "ab", true, 2,
                  {{"7", std::nullopt}, {"nope", std::nullopt}}},
        MatchCase{"DuplicateNameIsOneGroup", R"((?<d>a)|(?<d>b))", kNoOptions, "b", true, 2, {{"d", "b"}, {"1", "b"}}},
        MatchCase{"IgnoreCaseUnicode", "CAFÉ", RegexOptions::IgnoreCase, "un café", true, 1, {{"0", "café", 3}}},
        MatchCase{"CaseSensitiveByDefault", "CAFÉ", kNoOptions, "un café", false, 0, {}},
        MatchCase{"DollarBeforeFinalNewline", "a$", kNoOptions, "a\n", true, 1, {{"0", "a", 0}}},
        MatchCase{"DollarNotBeforeInnerNewline", "^b$", kNoOptions, "a\nb\nc", false, 0, {}},
        MatchCase{"Multiline", "^b$", RegexOptions::Multiline, "a\nb\nc", true, 1, {{"0", "b", 2}}},
        MatchCase{"DotStopsAtNewline", "a.b", kNoOptions, "a\nb", false, 0, {}},
        MatchCase{"Singleline", "a.b", RegexOptions::Singleline, "a\nb", true, 1, {{"0", "a\nb"}}},
        MatchCase{"IgnorePatternWhitespace", "a b # comment\n c [ ]", RegexOptions::IgnorePatternWhitespace,
                  "abc ", true, 1, {{"0", "abc "}}},
        MatchCase{"UnicodeEscape", R"(\u00e9\x41)", kNoOptions, "éA", true, 1, {{"0", "éA"}}},
        MatchCase{"ByteOffsets", "b", kNoOptions, "éb", true, 1, {{"0", "b", 2}}},
        MatchCase{"UnicodeWordClass", R"(\w+)", kNoOptions, "é a", true, 1, {{"0", "é", 0}}},
        MatchCase{"EcmaScriptAsciiWordClass", R"(\w+)", RegexOptions::ECMAScript, "é a", true, 1, {{"0", "a", 3}}},
        MatchCase{"InvalidUtf8InputIsSafe", "b", kNoOptions, "\xff\xfe b", true, 1, {{"0", "b", 3}}},
        MatchCase{"CompiledPattern", R"((\w+)@(\w+))", RegexOptions::Compiled | RegexOptions::CultureInvariant,
                  "mail me@home", true, 3, {{"1", "me"}, {"2", "home"}}}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.label); });

TEST(Regex, UnsuccessfulMatchHasOnlyAnEmptyGroupZero) {
    engine::Match match = Regex(R"((\d)(?<x>.))").Match("abc");
    EXPECT_FALSE(match.Success());
    // The pattern has two groups, but neither is reported after a failure. Looking one up by name
    // still gives an empty group, and asking for the next match gives another failure.
    EXPECT_EQ(match.Groups().Count(), 1);
    EXPECT_EQ(match.Groups()["x"].Value(), "");
    EXPECT_FALSE(match.NextMatch().Success());
}

TEST(Regex, GroupNamesAndNumbersFollowTheRuntimeOrder) {
    Regex regex(R"((?<year>\d{4})-(\d\d)-(?<day>\d\d))");
    // Names come in the order of the group numbers, and an unnamed group has its number as its
    // name.
    EXPECT_EQ(regex.GetGroupNames(), (std::vector<std::string>{"0", "1", "year", "day"}));
    EXPECT_EQ(regex.GetGroupNumbers(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(regex.GroupNumberFromName("day"), 3);
    EXPECT_EQ(regex.GroupNumberFromName("1"), 1);
    // An unknown name gives -1 and an unknown number gives an empty name. Neither throws.
    EXPECT_EQ(regex.GroupNumberFromName("nope"), -1);
    EXPECT_EQ(regex.GroupNameFromNumber(2), "year");
    EXPECT_EQ(regex.GroupNameFromNumber(9), "");
    EXPECT_EQ(regex.ToString(), R"((?<year>\d{4})-(\d\d)-(?<day>\d\d))");
    // Without named groups a number in any digit form is accepted.
    EXPECT_EQ(Regex("(a)").GroupNumberFromName("01"), 1);
}

TEST(Regex, MatchesStepPastEmptyMatchesByWholeCharacters) {
    std::vector<std::pair<int32_t, std::string>> found;
    for (const engine::Match& m : Regex("a*").Matches("aéb")) found.emplace_back(m.Index(), m.Value());
    // "a" matches at 0, then there are empty matches before é at 1, before b at 3 and at the end
    // at 4. Offset 2 is inside é and must not appear.
    EXPECT_EQ(found, (std::vector<std::pair<int32_t, std::string>>{{0, "a"}, {1, ""}, {3, ""}, {4, ""}}));

    // After an empty match the scan moves on one character; it does not retry a longer match there.
    auto matches = Regex("(?=b)|b").Matches("b");
    ASSERT_EQ(matches.Count(), 1);
    EXPECT_EQ(matches[0].Length(), 0);
    EXPECT_THROW(matches[1], engine::ArgumentOutOfRangeError);
}

// \G holds where the search starts. From 0 there is no a before it, so the match fails. From 1 the
// lookbehind can still see the a at 0, because the start offset does not cut the text off.
TEST(Regex, StartAtKeepsLookbehindAndAnchorsG) {
    Regex regex(R"(\G(?<=a)b)");
    EXPECT_FALSE(regex.IsMatch("ab"));
    EXPECT_TRUE(regex.IsMatch("ab", 1));
    // For the same reason ^ still means the start of the whole text, not the start offset.
    EXPECT_EQ(Regex("^b").Match("ab", 1).Success(), false);
    // The text has two bytes, so 3 lies past its end.
    EXPECT_THROW(regex.Match("ab", 3), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(regex.IsMatch("ab", -1), engine::ArgumentOutOfRangeError);
}

TEST(Regex, MatchOutlivesItsInput) {
    engine::Match match;
    {
        std::string input = "key=value";
        match = Regex(R"((\w+)=(\w+))").Match(input);
        // Overwriting the text before it goes out of scope means a match that still pointed into
        // it would read x's instead of happening to find the old value.
        input.assign(input.size(), 'x');
    }
    EXPECT_EQ(match.Groups()[2].Value(), "value");
    EXPECT_EQ(match.Groups()[1].Captures().size(), 1u);
}

TEST(Regex, BadPatternsAndOptionsThrow) {
    try {
        Regex regex("ab(c");
        FAIL() << "no exception";
    } catch (const engine::ArgumentError& e) {
        // rfind with position 0 tests for a prefix, so the wording after the offset is left open.
        // Offset 4 is the end of the pattern, where the closing parenthesis is missing.
        EXPECT_EQ(std::string(e.what()).rfind("Invalid pattern 'ab(c' at offset 4. ", 0), 0u) << e.what();
    }
    EXPECT_THROW(Regex("[z-a]"), engine::ArgumentError);
    // An option that is known but not supported gives a different error from a forbidden
    // combination or an undefined bit.
    EXPECT_THROW(Regex("a", RegexOptions::RightToLeft), engine::NotSupportedError);
    EXPECT_THROW(Regex("a", RegexOptions::ECMAScript | RegexOptions::Singleline), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Regex("a", static_cast<RegexOptions>(0x4000)), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Regex::IsMatch("a", "(?<n"), engine::ArgumentError);
}

TEST(Regex, StaticFormsUseTheOptions) {
    EXPECT_TRUE(Regex::IsMatch("HELLO", "hello", RegexOptions::IgnoreCase));
    EXPECT_EQ(Regex::Match("x42", R"(\d+)").Value(), "42");
    EXPECT_EQ(Regex::Matches("a1b2c3", R"(\d)").Count(), 3);
}

} // namespace

namespace {

std::string Repeat(std::string_view part, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += part;
    return text;
}

// Each start position of these costs just under PCRE2's own per-position limit, so before the
// limits covered a whole call they ran for seconds to minutes and gigabytes of memory.
TEST(Regex, ACallPastItsLimitsThrowsTheTimeoutErrorWhateverTheSubjectLength) {
    // In the first case each run of x's can be split among the nested quantifiers in a number of
    // ways that grows exponentially, and each split fails at the z. In the second, 4000 groups are
    // tried at each of 20000 x's before the final y could match. Both inputs end in y, so a quick
    // search for that required letter cannot rule out a match early.
    const struct {
        const char* label;
        std::string pattern;
        std::string input;
    } cases[] = {
        {"nested quantifiers", "(x+x+)+y", Repeat(Repeat("x", 20) + "z", 40) + "y"},
        {"thousands of empty groups", Repeat("()", 4000) + "y", Repeat("x", 20000) + "y"},
    };
    for (const auto& c : cases) {
        // Adds the label to a failure message, since both cases run through the same lines.
        SCOPED_TRACE(c.label);
        const Regex regex(c.pattern);
        // The limit must show up as an error. Returning false would look like an ordinary failed
        // match.
        EXPECT_THROW(regex.IsMatch(c.input), engine::RegexMatchTimeoutError);
        EXPECT_THROW(regex.Replace(c.input, "-"), engine::RegexMatchTimeoutError);
    }
}

TEST(Regex, LongSubjectsAndOneCostlyStartPositionStayWithinTheLimits) {
    // 210000 bytes of short words, on which a start position fails after a few steps.
    const std::string words = Repeat("ab ", 70000);
    // A cheap scan of a long subject.
    EXPECT_EQ(Regex("\\w+@\\w+\\.com").Match(words + "ada@example.com").Value(), "ada@example.com");
    // One position that backtracks a lot, then a match far away.
    const std::string costly = Repeat("x", 18) + "z";
    const engine::Match match = Regex("(x+x+)+y").Match(costly + words + "xxy");
    ASSERT_TRUE(match.Success());
    // 19 + 210000 = 210019: the match is found far beyond the costly start.
    EXPECT_EQ(match.Index(), static_cast<int32_t>(costly.size() + words.size()));
    // The first match follows right after the z, and the second lies beyond the long stretch of
    // words, so the scan has to go on after a costly beginning.
    EXPECT_EQ(Regex("(x+x+)+y").Matches(costly + "xxy" + words + "xxy").Count(), 2);
}

} // namespace
