/*
 * Tests how tagged objects enter, change and leave the groups that ObjectGroups collects by tag
 * and x range. A member joins when it is enabled with a collider in place, is listed under the
 * further tags that its own tag implies, and moves between groups through SetTag(). Positions in
 * the index follow the object only at the fixed step, so range queries can lag behind a move. The
 * last test covers the collider list from which a member is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/groups/ObjectGroups.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/ObjectTags.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

class ObjectGroupsTest : public engine::testing::EngineTest {
protected:
    /// A tagged object with a unit box at x, or without colliders.
    Ref<TaggedObject> Member(const std::string& tag, float x, bool withCollider = true) {
        auto object = Make(tag);
        object->transform()->set_position({x, 0, 0});
        // The object stays inactive until collider and tag are in place, because joining happens
        // on enabling: a member enabled earlier would be filed without its tag or its size.
        object->SetActive(false);
        if (withCollider) object->AddComponent<engine::BoxCollider>();
        auto member = object->AddComponent<TaggedObject>();
        member->Tag = tag;
        object->SetActive(true);
        return member;
    }
    // Counts occurrences instead of testing for presence, so that the tests can tell a double
    // entry from a single one.
    static size_t Count(const std::vector<ObjectGroups::Member>& list, const Ref<TaggedObject>& member) {
        return std::count(list.begin(), list.end(), Ref<ITagSource>(member));
    }
    static size_t Warnings() {
        size_t n = 0;
        for (const auto& line : engine::Console::Lines()) n += line.type == engine::LogType::Warning;
        return n;
    }
};

TEST_F(ObjectGroupsTest, MembersJoinTheGroupsOfTheirCompleteTagSet) {
    auto platform = Member(Tags::Platform, 5);
    auto groups = ObjectGroups::Instance();
    // Platform also implies Fixed, so the member sits in both requested groups and comes back
    // twice. Callers that ask for several tags must cope with duplicates.
    EXPECT_EQ(Count(groups->CollectMembers({Tags::Fixed, Tags::Platform}, 0, 10), platform), 2u);
    EXPECT_EQ(Count(groups->CollectMembersAll({Tags::Platform}), platform), 1u);
    // A unit box reaches 0.5 to either side along x.
    EXPECT_NEAR(platform->Radius(), 0.5f, 1e-5f);

    auto bare = Member(Tags::Platform, 5, false);
    EXPECT_EQ(Count(groups->CollectMembersAll({Tags::Platform}), bare), 0u) << "no colliders, no membership";
    EXPECT_EQ(bare->Radius(), 0.0f);

    // Clearing the console first ties the single warning to this one query. The query still
    // returns the platform, although Wall adds nothing for it.
    engine::Console::Clear();
    const auto& found = groups->CollectMembers({Tags::Wall, Tags::Platform}, 0, 10);
    EXPECT_EQ(Count(found, platform), 1u);
    EXPECT_EQ(Warnings(), 1u);

    platform->set_enabled(false);
    EXPECT_EQ(Count(groups->CollectMembersAll({Tags::Platform}), platform), 0u);
}

TEST_F(ObjectGroupsTest, SetTagMovesAMemberEvenWhileDisabledAndEnablingAddsNoSecondEntry) {
    auto member = Member(Tags::Ledge, 0);
    auto groups = ObjectGroups::Instance();
    member->SetTag(Tags::Ramp);
    EXPECT_EQ(Count(groups->CollectMembersAll({Tags::Ledge}), member), 0u);
    EXPECT_EQ(Count(groups->CollectMembersAll({Tags::Ramp}), member), 1u);

    // The tag changes while the member is disabled. Enabling it afterwards must leave one entry
    // under Bridge, not a second one, and none under Ramp.
    member->set_enabled(false);
    member->SetTag(Tags::Bridge);
    member->set_enabled(true);
    EXPECT_EQ(Count(groups->CollectMembers({Tags::Bridge}, -1, 1), member), 1u);
    EXPECT_EQ(Count(groups->CollectMembersAll({Tags::Ramp}), member), 0u);
}

TEST_F(ObjectGroupsTest, ASetTagOnABodyReachesTheSetsOfItsChildColliders) {
    auto body = Make("Body");
    body->AddComponent<engine::Rigidbody>();
    auto tagged = body->AddComponent<TaggedObject>();
    tagged->Tag = Tags::Crate;
    auto child = Make("Lid", body);
    child->AddComponent<engine::BoxCollider>();
    // The lid has no tag of its own and gets Crate from the body it belongs to. Asking for both
    // objects before SetTag() matters: a tag set kept from these lookups must not go on answering
    // Crate afterwards.
    EXPECT_TRUE(ObjectTags::HasTag(child, Tags::Crate));
    EXPECT_TRUE(ObjectTags::HasTag(body, Tags::Crate));
    tagged->SetTag(Tags::Barrel);
    EXPECT_TRUE(ObjectTags::HasTag(child, Tags::Barrel));
    EXPECT_TRUE(ObjectTags::HasTag(body, Tags::Barrel));
    EXPECT_FALSE(ObjectTags::HasTag(child, Tags::Crate));
}

// A scene file may list the member before the colliders it measures, on the object or on a
// body's child: activation attaches them before the member is enabled.
TEST_F(ObjectGroupsTest, AMemberListedBeforeItsCollidersJoinsWhenActivated) {
    auto groups = ObjectGroups::Instance();
    auto single = Make("Single");
    single->SetActive(false);
    auto first = single->AddComponent<TaggedObject>();
    first->Tag = Tags::Boulder;
    single->AddComponent<engine::BoxCollider>();

    auto body = Make("Body");
    body->SetActive(false);
    auto onBody = body->AddComponent<TaggedObject>();
    onBody->Tag = Tags::Boulder;
    body->AddComponent<engine::Rigidbody>();
    Make("Lid", body)->AddComponent<engine::BoxCollider>();

    single->SetActive(true);
    body->SetActive(true);
    // A box on the body's child counts towards the body's radius just as one on the object itself
    // does, so both members measure 0.5.
    for (const auto& member : {first, onBody}) {
        EXPECT_EQ(Count(groups->CollectMembersAll({Tags::Boulder}), member), 1u) << member->name();
        EXPECT_NEAR(member->Radius(), 0.5f, 1e-5f) << member->name();
    }
}

TEST_F(ObjectGroupsTest, PositionsAreRefreshedAtTheFixedStep) {
    auto cart = Member(Tags::Cart, 0);
    auto groups = ObjectGroups::Instance();
    cart->transform()->set_position({100, 0, 0});
    // Moving the transform does not touch the index, so the cart is still filed near x = 0 until a
    // fixed step has run.
    EXPECT_EQ(Count(groups->CollectMembers({Tags::Cart}, 80, 90), cart), 0u);
    StepSeconds(0.05);
    // The cart at 100 with radius 0.5 lies outside 80 to 90 and is found all the same. A caller
    // that needs exact bounds has to compare positions itself.
    EXPECT_EQ(Count(groups->CollectMembers({Tags::Cart}, 80, 90), cart), 1u);
    EXPECT_EQ(Count(groups->CollectMembers({Tags::Cart}, -5, 5), cart), 0u);
}

TEST_F(ObjectGroupsTest, CollidersFollowTheObjectsState) {
    auto member = Member(Tags::Gate, 0);
    auto box = member->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(member->GetColliders().size(), 1u);
    engine::Object::DestroyImmediate(box);
    EXPECT_TRUE(member->GetColliders().empty()) << "rebuilt after a collider went";
    member->gameObject()->AddComponent<engine::BoxCollider>();
    // A destroyed collider was noticed without help above, but after adding one the test calls
    // InvalidateColliders() before it reads the list again.
    member->InvalidateColliders();
    EXPECT_EQ(member->GetColliders().size(), 1u);
    member->gameObject()->SetActive(false);
    EXPECT_TRUE(member->GetColliders().empty());
}

} // namespace
} // namespace skarvel
