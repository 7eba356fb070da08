/*
 * Checks the lookup between layer names and numbers, and the reading of a mask from JSON numbers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ValueReader.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/BoxConversion.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class LayerMaskTest : public EngineTest {};

TEST_F(LayerMaskTest, NameToLayerFindsOnlyNamedLayers) {
    struct Case {
        const char* name;
        int32_t layer;
    };
    // Lookup is case-sensitive, and a name that matches no layer, the empty one included, gives
    // -1.
    for (const Case& c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"Water", 4}, Case{"UI", 5},
                          Case{"water", -1}, Case{"Nowhere", -1}, Case{"", -1}})
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << "'" << c.name << "'";
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "") << "an unnamed layer";
    // Bits 0 and 4 are set, and the unknown name adds nothing to the mask.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nowhere"}), 0b10001);
}

TEST_F(LayerMaskTest, IsAnIntMaskAndReadsFromScenesAsANumber) {
    LayerMask mask = 1 << 4;
    const int32_t bits = mask;
    EXPECT_EQ(bits, 16);
    struct Case {
        const char* text;
        int32_t bits;
    };
    // 4294967295 has all 32 bits set, which as a signed 32-bit value is -1, so both spellings of a
    // full mask are accepted.
    for (const Case& c : {Case{"16", 16}, Case{"-1", -1}, Case{"4294967295", -1}, Case{"0", 0}}) {
        const Box read = ValueReader::ReadAs(typeid(LayerMask), nlohmann::json::parse(c.text));
        EXPECT_EQ(UnboxAs<LayerMask>(read).value, c.bits) << c.text;
    }
    // 4294967296 is the first number that needs a 33rd bit. Fractions, layer names and arrays are
    // rejected too.
    for (const char* rejected : {"4294967296", "1.5", "\"Water\"", "[1]"})
        EXPECT_THROW(ValueReader::ReadAs(typeid(LayerMask), nlohmann::json::parse(rejected)), ArgumentError)
            << rejected;
}

} // namespace
} // namespace engine::testing
