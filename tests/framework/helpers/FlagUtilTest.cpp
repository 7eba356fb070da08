/*
 * Runs HasAllFlags() over a table of enum values and then over plain integers. The answer is true
 * when each bit of the flags is also set in the value, so empty flags are contained in any value.
 */
#include <gtest/gtest.h>

#include "framework/helpers/FlagUtil.h"

namespace skarvel {
namespace {

// Sign puts a flag in the top bit, which makes the underlying integer negative.
enum class Bits : int32_t { None = 0, Four = 4, ThirtyTwo = 32, SixtyFour = 64, Sign = INT32_MIN };

constexpr Bits operator|(Bits a, Bits b) { return static_cast<Bits>(static_cast<int32_t>(a) | static_cast<int32_t>(b)); }

TEST(FlagUtilTest, EveryFlagBitMustBeSetInTheValue) {
    struct Case {
        Bits value;
        Bits flags;
        bool expected;
    };
    // This is 4 + 32 = 36. Against 4 + 64 = 68 only bit 4 is shared, so a partial match has to
    // fail.
    const Bits both = Bits::Four | Bits::ThirtyTwo;
    const Case cases[] = {
        {both, Bits::Four, true},
        {both, Bits::Four | Bits::ThirtyTwo, true},
        {both, Bits::Four | Bits::SixtyFour, false},
        {both, Bits::None, true},
        {Bits::None, Bits::None, true},
        {Bits::None, Bits::Four, false},
        // A negative value counts by its bits instead of failing.
        {Bits::Sign | Bits::Four, Bits::Sign, true},
        {Bits::Sign | Bits::Four, Bits::Four, true},
        {Bits::Four, Bits::Sign, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlagUtil::HasAllFlags(c.value, c.flags), c.expected)
            << static_cast<int32_t>(c.value) << " has all of " << static_cast<int32_t>(c.flags);
    }
    // -1 has all its bits set, whereas 0x3 and 0x4 share none.
    EXPECT_TRUE(FlagUtil::HasAllFlags(-1, 0x7C)) << "plain flag words too";
    EXPECT_FALSE(FlagUtil::HasAllFlags(0x3, 0x4));
}

} // namespace
} // namespace skarvel
