/*
 * Checks that a JsonSnapshot turns a list of polymorphic items into two parallel lists, type names
 * and JSON texts, and back again. Entry i of both lists describes item i, and the name decides
 * which class is created before the text fills its fields. The tests run the serialization hooks
 * by hand and cover null items, lists of unequal length, names that are not registered and types
 * that do not derive from the item type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/serialization/JsonSnapshot.h"
#include "engine/lang/Exceptions.h"
#include "tests/core/reflection/ReflectionFixtures.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using fixtures::Label;
using fixtures::Shape;

class JsonSnapshotTest : public engine::testing::EngineTest {
protected:
    // Picks the warnings out of the console's lines in their logged order, so that tests can check
    // both their number and their text.
    std::vector<engine::ConsoleLine> Warnings() const {
        std::vector<engine::ConsoleLine> warnings;
        for (auto& line : engine::Console::Lines())
            if (line.type == engine::LogType::Warning) warnings.push_back(line);
        return warnings;
    }
};

TEST_F(JsonSnapshotTest, MixedItemsRoundTripWithTheirTypesAndFields) {
    JsonSnapshot<Shape> snapshot;
    auto square = std::make_shared<Shape>();
    square->sides = 4;
    auto label = std::make_shared<Label>();
    label->sides = 3;
    label->text = "tri";
    // The null stands in the middle so that a skipped slot would shift the label. It is stored as
    // an empty name with an empty text.
    snapshot.Items = {square, nullptr, label};

    snapshot.OnBeforeSerialize();
    EXPECT_EQ(snapshot.typeNames, (std::vector<std::string>{"tests.Shape", "", "tests.Label"}));
    ASSERT_EQ(snapshot.jsonTexts.size(), 3u);
    EXPECT_EQ(snapshot.jsonTexts[1], "");

    JsonSnapshot<Shape> restored;
    // Only the two lists are carried over, so the restored items can come from nowhere else.
    restored.typeNames = snapshot.typeNames;
    restored.jsonTexts = snapshot.jsonTexts;
    restored.OnAfterDeserialize();
    ASSERT_EQ(restored.Items.size(), 3u);
    EXPECT_EQ(restored.Items[0]->sides, 4);
    EXPECT_EQ(restored.Items[1], nullptr);
    // The list holds Shape pointers, so this cast succeeds only if the stored name chose the
    // class.
    auto restoredLabel = std::dynamic_pointer_cast<Label>(restored.Items[2]);
    ASSERT_NE(restoredLabel, nullptr);
    EXPECT_EQ(restoredLabel->sides, 3);
    EXPECT_EQ(restoredLabel->text, "tri");
    EXPECT_TRUE(Warnings().empty());

    // Extra entries of the longer list are ignored.
    restored.typeNames.push_back("tests.Shape");
    // Four names meet three texts, which gives three items. The count also shows that the items
    // are rebuilt: appending to the earlier three would give six.
    restored.OnAfterDeserialize();
    EXPECT_EQ(restored.Items.size(), 3u);
}

TEST_F(JsonSnapshotTest, AnUnknownTypeWarnsOnceAndComesBackAsAPlainItem) {
    JsonSnapshot<Shape> snapshot;
    snapshot.typeNames = {"tests.Vanished"};
    // Plain Shape has no text field, so the fallback item takes the sides and drops the rest.
    snapshot.jsonTexts = {R"({"sides":6,"text":"hex"})"};
    snapshot.OnAfterDeserialize();
    ASSERT_EQ(snapshot.Items.size(), 1u);
    EXPECT_EQ(snapshot.Items[0]->sides, 6);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(snapshot.Items[0]), nullptr);
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find("tests.Vanished"), std::string::npos);
    EXPECT_NE(warnings[0].message.find("tests.Shape"), std::string::npos);
}

TEST_F(JsonSnapshotTest, ATypeThatIsNotAnItemIsRefusedBeforeItIsCreated) {
    JsonSnapshot<Shape> snapshot;
    snapshot.typeNames = {"tests.Shape", "tests.Unrelated", "tests.Shape"};
    snapshot.jsonTexts = {R"({"sides":1})", R"({"sides":2})", R"({"sides":3})"};
    // The counter is static and outlives a single test, so it is compared with its earlier value
    // and not with zero.
    const int before = fixtures::Unrelated::constructed;
    // Unrelated is registered, has a constructor and even a sides field, but does not derive from
    // Shape. The throw ends the loop, so the third entry is not restored although it is valid.
    EXPECT_THROW(snapshot.OnAfterDeserialize(), engine::InvalidCastError);
    EXPECT_EQ(fixtures::Unrelated::constructed, before);
    ASSERT_EQ(snapshot.Items.size(), 1u); // the entries before it stay
    EXPECT_EQ(snapshot.Items[0]->sides, 1);
}

} // namespace
} // namespace skarvel
