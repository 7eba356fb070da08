/*
 * Checks the constructor defaults of the attributes and how option texts are split.
 */
#include <gtest/gtest.h>

#include "core/inspector/InspectorAttributes.h"
#include "core/inspector/IntPairAttribute.h"
#include "core/inspector/OptionsAttribute.h"

namespace skarvel {
namespace {

TEST(InspectorAttributesTest, IntPairDefaults) {
    EXPECT_EQ(IntPairAttribute().first, 3);
    EXPECT_EQ(IntPairAttribute().second, 1);
    // Giving the first number leaves the second at its own default.
    EXPECT_EQ(IntPairAttribute(7).second, 1);
    EXPECT_EQ(IntPairAttribute(7, 9).second, 9);
}

TEST(InspectorAttributesTest, OneMarkedTextIsSplitAtCommasOthersAreKept) {
    // Empty pieces are kept, and so are spaces around a piece.
    EXPECT_EQ(OptionsAttribute({"a,b,,c"}).options, (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(OptionsAttribute({" a , b"}).options, (std::vector<std::string>{" a ", " b"}));
    // With two texts given, commas are ordinary characters.
    EXPECT_EQ(OptionsAttribute({"a,b", "c,d"}).options, (std::vector<std::string>{"a,b", "c,d"}));
    EXPECT_EQ(OptionsAttribute({"plain"}).options, (std::vector<std::string>{"plain"}));
    EXPECT_EQ(HelpBoxAttribute("tip").text, "tip");
}

} // namespace
} // namespace skarvel
