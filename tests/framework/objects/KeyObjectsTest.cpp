/*
 * Covers the static access to the primary and focus objects through a KeyObjects instance. A
 * getter returns the object it holds or searches for it, at most once per frame, while setters
 * store a value and raise the change event only when it differs. Disabling the instance stops the
 * searches, and without an instance the setters throw. The fixture counts the change events.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "framework/objects/KeyObjects.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;

class KeyObjectsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        keys = Make("Keys")->AddComponent<KeyObjects>();
        KeyObjects::add_PrimaryChanged(KeyObjects::ChangedHandler::FromFunction([this] { ++primaryChanges; }));
        KeyObjects::add_FocusChanged(KeyObjects::ChangedHandler::FromFunction([this] { ++focusChanges; }));
    }

    Ref<KeyObjects> keys;
    int primaryChanges = 0;
    int focusChanges = 0;
};

TEST_F(KeyObjectsTest, ThePlayerIsFoundOnceAndSearchedForAtMostOncePerFrame) {
    auto player = Make(Tags::Player);
    EXPECT_EQ(KeyObjects::GetPrimary(), player);
    EXPECT_EQ(KeyObjects::GetPrimary(), player);
    EXPECT_EQ(primaryChanges, 1);
    // The frame of the last search serves as evidence: if it is unchanged two frames later, the
    // getter used the object it already held.
    const int32_t searched = keys->PrimaryFrame;
    Step(2);
    EXPECT_EQ(KeyObjects::GetPrimary(), player);
    EXPECT_EQ(keys->PrimaryFrame, searched) << "no search while the player lives";

    engine::Object::DestroyImmediate(player);
    // This call spends the frame's only search and finds nothing, so the successor made next stays
    // unseen until the following frame.
    EXPECT_FALSE(KeyObjects::GetPrimary());
    auto successor = Make(Tags::Player);
    EXPECT_FALSE(KeyObjects::GetPrimary()) << "not searched again in this frame";
    EXPECT_EQ(primaryChanges, 1) << "the destroyed player already counted as absent";
    Step();
    EXPECT_EQ(KeyObjects::GetPrimary(), successor);
    EXPECT_EQ(primaryChanges, 2);
}

TEST_F(KeyObjectsTest, ADisabledInstanceOnlyReturnsWhatWasSet) {
    Make(Tags::Player);
    keys->set_enabled(false);
    EXPECT_FALSE(KeyObjects::GetFocus());
    // A player exists, so the empty focus comes from not searching: the search frame is still at
    // its initial -1.
    EXPECT_EQ(keys->FocusFrame, -1);
    auto camera = Make("Camera target");
    KeyObjects::SetFocus(camera);
    KeyObjects::SetFocus(camera);
    EXPECT_EQ(KeyObjects::GetFocus(), camera);
    // Setting the same object twice raises one event; clearing it afterwards raises the second.
    EXPECT_EQ(focusChanges, 1);
    KeyObjects::SetFocus(nullptr);
    EXPECT_EQ(focusChanges, 2);
}

TEST_F(KeyObjectsTest, WithoutAnInstanceGettersGiveNoneAndSettersRefuse) {
    engine::Object::DestroyImmediate(keys->gameObject());
    // A player is present, yet the getter finds nothing, because the search needs an instance.
    Make(Tags::Player);
    EXPECT_FALSE(KeyObjects::GetPrimary());
    EXPECT_THROW(KeyObjects::SetPrimary(Make("Other")), engine::InvalidOperationError);
}

} // namespace
} // namespace skarvel
