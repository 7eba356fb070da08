/*
 * Checks helpers that test flag bits, parse text and list the names and values of enum types.
 * Names come from a registry filled at run time: Impact is registered once for the suite, while
 * Unregistered is left out to show what still works. Without registration a number parses, a name
 * does not, and listing the values throws.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/EnumUtil.h"
#include "engine/lang/EnumInfo.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

// Hard combines Light and Heavy (0x10 | 0x20). It is declared after Fatal although its value is
// smaller, so a list in declaration order would differ from an ascending one.
enum class Impact : int32_t { None = 0, Light = 0x10, Heavy = 0x20, Fatal = 0x40, Hard = 0x30 };
enum class Unregistered : int32_t { A };

class EnumUtilTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Given out of order: value lists come back ascending.
        engine::RegisterEnum<Impact>({{"Fatal", Impact::Fatal},
                                      {"None", Impact::None},
                                      {"Light", Impact::Light},
                                      {"Heavy", Impact::Heavy},
                                      {"Hard", Impact::Hard}},
                                     true);
    }
};

TEST_F(EnumUtilTest, HasFlagsTestsTheFirstArgumentForTheSecondsBits) {
    // All the requested bits must be present: 0x30 covers 0x30, but 0x70 also asks for 0x40, which
    // Hard lacks. None asks for no bits and is therefore always met.
    EXPECT_TRUE(EnumUtil::HasFlags(Impact::Hard, static_cast<Impact>(0x30)));
    EXPECT_FALSE(EnumUtil::HasFlags(Impact::Hard, static_cast<Impact>(0x70)));
    EXPECT_TRUE(EnumUtil::HasFlags(Impact::Hard, Impact::None));
    EXPECT_FALSE(EnumUtil::HasFlags(Impact::Light, Impact::Hard));

    // 0x80000000 is one more than an int32_t can hold, so the test throws instead of wrapping to a
    // negative number.
    enum class Wide : uint32_t { Top = 0x80000000u };
    EXPECT_THROW(EnumUtil::HasFlags(Wide::Top, Wide::Top), engine::OverflowError);
}

TEST_F(EnumUtilTest, TryParse) {
    struct Case {
        std::optional<std::string_view> text;
        bool ignoreCase;
        bool parsed;
        int32_t value;
    };
    // Names in a comma list are combined, 0x10 | 0x40 = 0x50, and one unknown or empty part fails
    // the whole text. Numbers need not match a member, but must fit in 32 bits.
    const Case cases[] = {
        {"Heavy", false, true, 0x20},
        {"  Fatal ", false, true, 0x40},
        {"heavy", false, false, 0},
        {"heavy", true, true, 0x20},
        {"Light, Fatal", false, true, 0x50},
        {"Light,Nope", false, false, 0},
        {"96", false, true, 96},
        {"-3", false, true, -3},
        {"99999999999", false, false, 0},
        {"", false, false, 0},
        {std::nullopt, false, false, 0},
        {"Light,", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(null)"));
        // Starts at a value other than 0, so the failing cases prove that the result is reset and
        // not just left alone.
        Impact value = Impact::Fatal;
        EXPECT_EQ(EnumUtil::TryParse(c.text, c.ignoreCase, value), c.parsed);
        EXPECT_EQ(static_cast<int32_t>(value), c.value);
    }
    // 96 is 0x60, Heavy and Fatal together. It parses, yet no single member has that value, so it
    // is not defined.
    EXPECT_FALSE(EnumUtil::IsDefined(static_cast<Impact>(96)));
    EXPECT_TRUE(EnumUtil::IsDefined(Impact::Hard));
    EXPECT_TRUE(EnumUtil::IsDefined<Impact>(0x30)) << "a number";
    EXPECT_FALSE(EnumUtil::IsDefined<Impact>(0x31));

    Unregistered unknown = Unregistered::A;
    EXPECT_TRUE(EnumUtil::TryParse("0", false, unknown));
    EXPECT_FALSE(EnumUtil::TryParse("A", false, unknown));
}

TEST_F(EnumUtilTest, NamesAndValuesAreFreshAndAscending) {
    EXPECT_EQ(EnumUtil::GetNames<Impact>(), (std::vector<std::string>{"None", "Light", "Heavy", "Hard", "Fatal"}));
    std::vector<Impact> values = EnumUtil::GetValues<Impact>();
    EXPECT_EQ(values, (std::vector<Impact>{Impact::None, Impact::Light, Impact::Heavy, Impact::Hard, Impact::Fatal}));
    // Writes into the returned list only; the next call must still begin with None.
    values[0] = Impact::Fatal;
    EXPECT_EQ(EnumUtil::GetValues<Impact>()[0], Impact::None);

    EXPECT_THROW(EnumUtil::GetValues<Unregistered>(), engine::InvalidOperationError);
}

} // namespace
} // namespace skarvel
