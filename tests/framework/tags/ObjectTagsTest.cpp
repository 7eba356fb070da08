/*
 * Checks how tags are read from an object, extended with the ancestors they have in the tag tree,
 * and matched against texts and lists. Matching ignores case. An object without tags counts as
 * stone ground, and a child collider shares the tags of the object that holds its rigidbody. Tag
 * sets are kept between calls, so a change to the tag list has to be followed by Invalidate.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/TagListSource.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

class ObjectTagsTest : public engine::testing::EngineTest {
protected:
    Ref<GameObject> Tagged(const std::string& name, Strings tags) {
        auto object = Make(name);
        object->AddComponent<TagListSource>()->Tags = std::move(tags);
        return object;
    }
    // Copies the tags into an ordered set, so comparisons do not depend on the order in which they
    // were collected.
    static std::set<std::string> SetOf(const Ref<GameObject>& object) {
        const TagSet& tags = ObjectTags::GetTagSet(object);
        return {tags.begin(), tags.end()};
    }
};

TEST_F(ObjectTagsTest, TagsImplyEveryAncestorOfEveryPlaceInTheTree) {
    EXPECT_EQ(SetOf(Make("Plain")), (std::set<std::string>{Tags::StoneGround, Tags::Ground, Tags::Material}));

    auto platform = Tagged("Platform", {Tags::Platform});
    for (const char* tag : {Tags::Platform, Tags::Fixed, Tags::Physical, Tags::Prop, Tags::Object})
        EXPECT_TRUE(ObjectTags::HasTag(platform, tag)) << tag;
    EXPECT_FALSE(ObjectTags::HasTag(platform, Tags::Ledge));

    EXPECT_EQ(SetOf(Tagged("Rock", {Tags::Rock})),
              (std::set<std::string>{Tags::Rock, Tags::Movable, Tags::Heavy, Tags::Physical, Tags::Prop, Tags::Object}));

    int nodes = 0;
    // A std::function rather than auto, because the lambda has to call itself.
    std::function<void(const RelationNode&)> count = [&](const RelationNode& node) {
        ++nodes;
        for (const auto& child : node.children) count(child);
    };
    for (const auto& root : ObjectTags::Roots()) count(root);
    // The walk counts a tag once for each place it holds in the tree, so the number of nodes can
    // be higher than the number of table entries. Both numbers have to be updated when the tree
    // changes.
    EXPECT_EQ(nodes, 74);
    EXPECT_EQ(ObjectTags::ImplicationTable().Count(), 73);
    EXPECT_EQ(std::string(Tags::Ground).size(), 6u);
}

TEST_F(ObjectTagsTest, TextsAndListsAreReadAsTheCallersExpect) {
    auto crate = Tagged("Crate", {"CRATE"});
    // One single tag that contains a comma, used to tell a split text from an unsplit one.
    auto odd = Tagged("Odd", {"Crate,Log"});
    auto log = Tagged("Log", {Tags::Log});
    struct Case {
        const char* text;
        bool crate;
        bool log;
    };
    // A comma splits the text, and then a bar does too: "wall,Log|crate" matches both objects. A
    // bar without a comma does not split, so "wall|log" matches neither. The empty part after
    // "crate," is ignored.
    for (const Case& c : {Case{"", false, false}, Case{"Log,crate", true, true}, Case{"crate,", true, false},
                          Case{"wall|log", false, false}, Case{"wall,Log|crate", true, true}}) {
        EXPECT_EQ(ObjectTags::HasTag(crate, c.text), c.crate) << c.text;
        EXPECT_EQ(ObjectTags::HasTag(log, c.text), c.log) << c.text;
    }
    // With two entries, "Crate,Log" is compared as it stands and so fits only the object whose tag
    // has that exact text. A list with a single entry is split like a plain text.
    const Strings unsplit = {"Crate,Log", "barrel"};
    EXPECT_FALSE(ObjectTags::HasAnyTag(crate, unsplit));
    EXPECT_TRUE(ObjectTags::HasAnyTag(odd, unsplit)) << "a longer list is not split";
    EXPECT_TRUE(ObjectTags::HasAnyTag(Tagged("Barrel", {"Barrel"}), unsplit));
    EXPECT_TRUE(ObjectTags::HasAnyTag(log, Strings{"Crate,log"})) << "a single entry is";
    EXPECT_FALSE(ObjectTags::HasAnyTag(log, Strings{""}));

    EXPECT_EQ(ObjectTags::SplitTags(",a,,b|c|"), (Strings{"a", "b", "c"}));
    EXPECT_TRUE(ObjectTags::Matches("Player", "pLAYER"));
    // The result keeps the order and spelling of the list passed in. "prop" stays because Crate
    // implies it.
    EXPECT_EQ(ObjectTags::FilterTags(crate, {"wall", "prop", "crate"}), (Strings{"prop", "crate"}));
    // The object's own tag keeps its spelling, while the implied one is given as the tree spells
    // it. Material, which Ground implies in turn, is left out.
    EXPECT_EQ(ObjectTags::GetTagsWithImplied(Tagged("Mud", {"mudground"}), "GROUND"), (Strings{"mudground", "Ground"}));
}

TEST_F(ObjectTagsTest, TagsUnderAnAncestorAreDirectTagsOnly) {
    // A tag does not count as being under itself, so the list is empty.
    EXPECT_EQ(ObjectTags::GetTagsUnder(Tagged("A", {Tags::Ground}), Tags::Ground), Strings{});
    EXPECT_EQ(ObjectTags::GetTagsUnder(Tagged("B", {"metalGROUND", Tags::Crate}), "ground"), Strings{"metalGROUND"});
    // The default stone ground is treated as a direct tag of an untagged object.
    EXPECT_EQ(ObjectTags::GetTagsUnder(Make("C"), Tags::Ground), Strings{Tags::StoneGround});
}

TEST_F(ObjectTagsTest, ChildCollidersAnswerForTheirBodyAlsoAfterAnInvalidate) {
    auto body = Tagged("Body", {Tags::Crate});
    body->AddComponent<engine::Rigidbody>();
    auto child = Make("Child", body);
    child->AddComponent<engine::BoxCollider>();
    // Both objects are read once before the change, so that there are stored sets which could go
    // stale.
    EXPECT_TRUE(ObjectTags::HasTag(child, Tags::Crate));
    EXPECT_TRUE(ObjectTags::HasTag(body, Tags::Crate));

    body->GetComponent<TagListSource>()->Tags = {Tags::Barrel};
    // Invalidating through the child has to refresh the body as well, since the child answers with
    // the body's tags.
    ObjectTags::Invalidate(child);
    EXPECT_TRUE(ObjectTags::HasTag(child, Tags::Barrel));
    EXPECT_TRUE(ObjectTags::HasTag(body, Tags::Barrel));
    EXPECT_FALSE(ObjectTags::HasTag(child, Tags::Crate));
}

TEST_F(ObjectTagsTest, NullIsAnErrorAndDestroyedCarriesNothing) {
    EXPECT_THROW(ObjectTags::GetTagSet(Ref<GameObject>()), engine::ArgumentError);
    EXPECT_THROW(ObjectTags::HasTag(Ref<GameObject>(), Tags::Crate), engine::ArgumentError);
    // The empty text returns false before the object is checked, so a null reference does not
    // throw here.
    EXPECT_FALSE(ObjectTags::HasTag(Ref<GameObject>(), "")) << "an empty text is not looked at";
    auto gone = Tagged("Gone", {Tags::Crate});
    // Unlike a null reference, one to a destroyed object does not throw: it has an empty set,
    // without even the default stone ground.
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(ObjectTags::GetTagSet(gone).Count(), 0);
    EXPECT_FALSE(ObjectTags::HasTag(gone, Tags::Crate));
}

} // namespace
} // namespace skarvel
