/*
 * Checks how a registry combines lock requests from several owners on one key. Request and Release
 * change the owner entries of a key, the newest entry decides whether the key is free, and Changed
 * fires when that answer flips. The fixture turns each change into a line of text that the tests
 * compare.
 */
#include <gtest/gtest.h>

#include "actors/locks/LockRegistry.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;

class LockRegistryTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        locks = MakeActor()->GetModule<LockRegistry>();
        locks->Changed->AddHandler(engine::EventHandler<LockChangedEventArgs>::FromFunction(
            [this](const Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
                events.push_back(args->Key + (args->Free ? " free " : " locked ") + args->Data.ToString());
            }));
    }
    // Returns the lines and empties the list, so the next check sees just what happened since.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::shared_ptr<LockRegistry> locks;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LockRegistryTest, TheKeyStaysLockedUntilItsLastOwnerReleases) {
    locks->Request("A", "K", false);
    locks->Request("B", "K", false);
    // One line for two requests: the second finds the key already locked.
    EXPECT_EQ(Take(), Events{"K locked "});
    locks->Release("A", "K");
    EXPECT_FALSE(locks->IsFree("K"));
    EXPECT_EQ(Take(), Events{});
    locks->Release("B", "K");
    EXPECT_TRUE(locks->IsFree("K"));
    EXPECT_EQ(Take(), Events{"K free "});
    locks->Release("B", "K");
    EXPECT_EQ(Take(), Events{});
}

TEST_F(LockRegistryTest, TheMostRecentRequestDecides) {
    locks->Request("A", "K", false, Box(1));
    Take();
    locks->Request("B", "K", true, Box(2));
    EXPECT_TRUE(locks->IsFree("K"));
    EXPECT_EQ(Take(), Events{"K free 2"});
    // A's entry moves behind B's and decides again, so the key flips back to locked.
    locks->Request("A", "K", false, Box(3));
    EXPECT_EQ(Take(), Events{"K locked 3"});
    // The state stays locked, so new data alone raises no event. A's entry is replaced, which
    // leaves two entries with the value 4 at the back.
    locks->Request("A", "K", false, Box(4));
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(locks->Entries["K"].size(), 2u);
    EXPECT_EQ(locks->Entries["K"].back().Data.ToString(), "4");
}

TEST_F(LockRegistryTest, KeysIgnoreCaseOwnersDoNot) {
    EXPECT_TRUE(locks->IsFree("Never"));
    locks->Request("A", "Key", false);
    EXPECT_FALSE(locks->IsFree("KEY"));
    locks->Release("a", "key");
    EXPECT_FALSE(locks->IsFree("Key"));
    locks->Request(std::nullopt, "key", false);
    locks->Release("A", "KEY");
    EXPECT_FALSE(locks->IsFree("Key")) << "a missing owner is an owner of its own";
    locks->Release(std::nullopt, "Key");
    EXPECT_TRUE(locks->IsFree("Key"));
}

} // namespace
} // namespace skarvel::testing
