/*
 * Checks the string helpers against literal expected values, and puts the quoting helper through
 * the argument splitter that has to undo it. The process tests start real programs such as echo,
 * ls and seq, so they need a Unix-like system that has them. Each test builds its own strings and
 * dictionaries and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text/ArgumentLine.h"
#include "core/text/StringUtil.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/Exceptions.h"
#include "engine/text/Regex.h"

namespace skarvel {
namespace {

// Copies the yielded values into a vector so that order and count can be compared with a literal.
// The result is held in a local for the length of the loop, because before C++23 a temporary
// dereferenced in the range expression is destroyed before the first iteration.
std::vector<int32_t> Flags(int32_t mask) {
    std::vector<int32_t> values;
    auto flags = StringUtil::GetFlags(mask);
    for (int32_t value : *flags) values.push_back(value);
    return values;
}

TEST(StringUtil, EqualsIgnoreCaseAndNullOrEmpty) {
    EXPECT_TRUE(StringUtil::EqualsIgnoreCase("Player", "pLAYER"));
    EXPECT_FALSE(StringUtil::EqualsIgnoreCase("Player", "Players"));
    EXPECT_TRUE(StringUtil::EqualsIgnoreCase(std::nullopt, std::nullopt));
    // An absent string and an empty one are unequal in either argument order, although
    // IsNullOrEmpty accepts both.
    EXPECT_FALSE(StringUtil::EqualsIgnoreCase(std::nullopt, ""));
    EXPECT_FALSE(StringUtil::EqualsIgnoreCase("", std::nullopt));
    EXPECT_TRUE(StringUtil::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(StringUtil::IsNullOrEmpty(""));
    EXPECT_FALSE(StringUtil::IsNullOrEmpty(" "));
}

TEST(StringUtil, SplitNonEmptyDropsEmptyLines) {
    // Both \r\n and \n end a line, but a lone \r does not, so the last piece keeps its own. The
    // text splits into a, empty, b, empty and c\r, and the two empty pieces are dropped.
    EXPECT_EQ(StringUtil::SplitNonEmpty("a\r\n\nb\n\r\nc\r"), (std::vector<std::string>{"a", "b", "c\r"}));
    EXPECT_TRUE(StringUtil::SplitNonEmpty("\n\r\n").empty());
}

TEST(StringUtil, ReplaceTokensInMapOrder) {
    // Order of insertion matters here: with the two Add calls swapped, the text would stop at
    // [button].
    engine::Dictionary<std::string, std::string> tokens;
    tokens.Add("key", "[button]");
    tokens.Add("button", "A");
    // The second token only exists after the first replacement.
    EXPECT_EQ(StringUtil::ReplaceTokens("Press [key] or [key]!", tokens, "[", "]"), "Press A or A!");
    EXPECT_EQ(StringUtil::ReplaceTokens("no tokens", tokens, "[", "]"), "no tokens");
    EXPECT_EQ(StringUtil::ReplaceTokens("", tokens, "", ""), "");

    auto removeAll = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_EQ(StringUtil::ReplaceTokens("x[key]y", tokens, "[", "]", removeAll), "xy");
    // The callback runs at every replacement, not once at the end: [key] becomes <[button]>, then
    // the inner [button] becomes <A>, which gives <<A>>.
    auto bracket = [](const std::string& v) -> std::optional<std::string> { return "<" + v + ">"; };
    EXPECT_EQ(StringUtil::ReplaceTokens("[key]", tokens, "[", "]", bracket), "<<A>>");

    // An empty key between empty delimiters leaves nothing to search for, and that is refused with
    // an exception.
    engine::Dictionary<std::string, std::string> empty{{"", "x"}};
    EXPECT_THROW(StringUtil::ReplaceTokens("text", empty, "", ""), engine::ArgumentError);
}

TEST(StringUtil, QuoteArgumentRoundTripsThroughTheArgumentSplitter) {
    struct Case {
        std::string text;
        bool force;
        std::string quoted;
    };
    // Backslashes are doubled only where a quote follows them. In back\slash they stay as they
    // are, in a\"b the one before the quote becomes two and the quote gets its own, and at the end
    // of a quoted text they double because the closing quote comes next.
    const Case cases[] = {
        {"plain", false, "plain"},
        {"plain", true, "\"plain\""},
        {"", false, "\"\""},
        {"two words", false, "\"two words\""},
        {"say \"hi\"", false, R"("say \"hi\"")"},
        {R"(a\"b)", false, R"("a\\\"b")"},
        {R"(C:\dir\)", true, R"("C:\dir\\")"},
        {R"(trail\\)", true, R"("trail\\\\")"},
        {R"(back\slash)", false, R"(back\slash)"},
        {"tab\there", false, "\"tab\there\""},
    };
    // Collects all quoted forms into one command line. Splitting it again shows that neighbours do
    // not merge, that the empty argument survives as a pair of quotes, and that the trailing space
    // adds no argument.
    std::string line;
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtil::QuoteArgument(c.text, c.force), c.quoted);
        EXPECT_EQ(ArgumentLine::Split(c.quoted), std::vector<std::string>{c.text});
        line += c.quoted + " ";
        texts.push_back(c.text);
    }
    EXPECT_EQ(ArgumentLine::Split(line), texts);
}

TEST(StringUtil, GetFlagsYieldsSetBitsWithoutTheSignBit) {
    EXPECT_TRUE(Flags(0).empty());
    EXPECT_EQ(Flags(13), (std::vector<int32_t>{1, 4, 8}));
    // All 32 bits are set in -1, but bit 31 is left out, so 31 values remain and the largest is 1
    // << 30. INT32_MIN has only that bit and yields nothing.
    std::vector<int32_t> all = Flags(-1);
    ASSERT_EQ(all.size(), 31u);
    EXPECT_EQ(all.front(), 1);
    EXPECT_EQ(all.back(), 1 << 30);
    EXPECT_TRUE(Flags(INT32_MIN).empty());
}

TEST(StringUtil, ExecuteReturnsTheProgramsOutput) {
    std::string output;
    // echo puts one space between its arguments, so the double space survives only if the first
    // one arrives whole. The last is forced into quotes to put its backslash right before the
    // closing quote.
    std::string arguments = StringUtil::QuoteArgument("two  spaces") + " " + StringUtil::QuoteArgument("say \"hi\"") +
                            " " + StringUtil::QuoteArgument(R"(end\)", true);
    EXPECT_EQ(StringUtil::Execute("/bin/echo", arguments, output), 0);
    EXPECT_EQ(output, "two  spaces say \"hi\" end\\\n");

    // A failing program reports its standard error.
    int32_t code = StringUtil::Execute("ls", StringUtil::QuoteArgument("/no such/path"), output);
    EXPECT_NE(code, 0);
    EXPECT_NE(output.find("/no such/path"), std::string::npos);

    // A program that cannot be started throws, while one that starts and fails returns its exit
    // code.
    EXPECT_THROW(StringUtil::Execute("/no/such/program", "", output), engine::IOError);
}

TEST(StringUtil, ExecuteDrainsOutputLargerThanAPipe) {
    std::string output;
    ASSERT_EQ(StringUtil::Execute("seq", "200000", output), 0);
    // Numbers of one to five digits take 488889 characters, the 100001 numbers of six digits take
    // 600006, and the 200000 newlines bring the sum to 1288895.
    EXPECT_EQ(output.size(), 1288895u);
    EXPECT_TRUE(output.ends_with("\n199999\n200000\n"));

    // Thousands of error lines: standard error fills its pipe too while standard output stays open.
    std::string missing;
    for (int i = 0; i < 3000; ++i) missing += " /missing/" + std::to_string(i);
    EXPECT_NE(StringUtil::Execute("ls", missing, output), 0);
    EXPECT_NE(output.find("/missing/2999"), std::string::npos);
}

TEST(StringUtil, DisplayNamesAndSizes) {
    // A run of capitals stays together up to the next word, so HPBar2 splits into HP, Bar and 2.
    // An inner underscore becomes a space without raising the letter after it.
    const std::pair<const char*, const char*> names[] = {
        {"maxSpeed", "Max Speed"}, {"HPBar2", "HP Bar 2"}, {"m_value", "M value"},
        {"_private_", "Private"},  {"  x  ", "X"},         {"", ""},
    };
    for (const auto& [identifier, display] : names) EXPECT_EQ(StringUtil::Nicify(identifier), display) << identifier;

    // The second group matches empty text and the third takes no part. Neither adds anything, not
    // even a space; a group with text is put in with a space before it.
    engine::Regex optional("(a)(b?)(c)?");
    EXPECT_EQ(StringUtil::JoinGroups(optional.Match("a")), " a");
    engine::Regex emptyOnly("x(y?)(z)?");
    EXPECT_EQ(StringUtil::JoinGroups(emptyOnly.Match("x")), "");

    EXPECT_EQ(StringUtil::FormatSize(engine::Resolution{1920, 1080, 60}, " x "), "1920 x 1080");
}

} // namespace
} // namespace skarvel
