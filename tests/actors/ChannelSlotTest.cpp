/*
 * Checks who may take a channel slot and what the slot does when its holder is interrupted,
 * released or ends by itself. Running executes a request before the slot takes it, so that there
 * is something to interrupt. A holder that winds down keeps the slot after an interrupt until it
 * ends, while another leaves at once; the count of Changed events and the previous fields show
 * when that happens. The last test looks at the channel constants alone.
 */
#include <gtest/gtest.h>

#include "actors/channels/ChannelSlot.h"
#include "actors/channels/CommandChannel.h"
#include "engine/console/Console.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;

class ChannelSlotTest : public ActorTest {
protected:
    std::shared_ptr<HoldHandler> Handler(int32_t priority, bool windsDown = false) {
        // The actor is made on first use, here or in CountChanges, so the helpers can be called in
        // either order and share one actor.
        if (!actor_) actor_ = MakeActor();
        auto handler = CommandHandler::Make<HoldHandler>(actor_, engine::Ref<ActorPart>(), 1, priority);
        handler->WindsDown = windsDown;
        return handler;
    }
    std::shared_ptr<Request> Running(const std::shared_ptr<HoldHandler>& handler) {
        auto request = handler->CreateRequest("hold", nullptr, std::nullopt);
        handler->Execute(request);
        return request;
    }
    void CountChanges(ChannelSlot& slot) {
        if (!actor_) actor_ = MakeActor();
        slot.Changed.Add(ChannelSlot::ChangedEvent::Handler::FromLambda(
            actor_, [this](const Box&, const std::shared_ptr<engine::EventArgs>&) { ++changes_; }));
    }

    engine::Ref<ActorRoot> actor_;
    int changes_ = 0;
};

TEST_F(ChannelSlotTest, OnlyAStrictlyHigherPriorityCanTakeAHeldSlot) {
    auto slot = std::make_shared<ChannelSlot>();
    auto low = Handler(1);
    auto lowRequest = Running(low);
    EXPECT_TRUE(slot->CanTake(low, lowRequest));
    slot->Take(low, lowRequest);
    auto equal = Handler(1);
    auto high = Handler(2);
    // Priority 1 against a holder of 1 is refused, 2 against 1 is accepted. Asking changes
    // nothing: the slot still belongs to low.
    EXPECT_FALSE(slot->CanTake(equal, equal->CreateRequest("hold", nullptr, std::nullopt)));
    EXPECT_TRUE(slot->CanTake(high, high->CreateRequest("hold", nullptr, std::nullopt)));

    // CanTake agreed to this handler, yet Take does not push out a holder. The slot keeps low and
    // logs one error, so a held slot must be freed before it is taken.
    slot->Take(high, high->CreateRequest("hold", nullptr, std::nullopt));
    EXPECT_EQ(slot->Handler(), low);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("hold"), std::string::npos);
    engine::Console::Clear();
}

TEST_F(ChannelSlotTest, AFinishedHolderMovesToThePreviousFieldsOnce) {
    auto slot = std::make_shared<ChannelSlot>();
    CountChanges(*slot);
    auto quick = Handler(0);
    auto request = Running(quick);
    slot->Take(quick, request);
    EXPECT_TRUE(slot->TryInterrupt());
    EXPECT_EQ(request->State(), Request::Failed);
    EXPECT_EQ(slot->PreviousHandler(), quick);
    EXPECT_EQ(slot->PreviousRequest(), request);
    EXPECT_EQ(changes_, 1);

    // Released while the interrupt finishes it at once: the old holder stays in the previous fields.
    auto again = Running(quick);
    slot->Take(quick, again);
    // A handler that is not the holder cannot release the slot, even with the holder's priority.
    EXPECT_FALSE(slot->Release(Handler(0)));
    EXPECT_TRUE(slot->Release(quick));
    EXPECT_EQ(slot->PreviousRequest(), again);
    // A whole round of take and release adds one change, not one for the release and another for
    // the finish it causes.
    EXPECT_EQ(changes_, 2);
}

TEST_F(ChannelSlotTest, AHolderWindingDownIsInterruptedOnceAndFreesTheSlotWhenItEnds) {
    auto slot = std::make_shared<ChannelSlot>();
    CountChanges(*slot);
    auto slow = Handler(0, true);
    auto request = Running(slow);
    slot->Take(slow, request);
    EXPECT_FALSE(slot->TryInterrupt());
    EXPECT_FALSE(slot->TryInterrupt());
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"Interrupt"}));
    // The slot is not called here; it notices the end of the request and frees itself.
    slow->Cancel(request);
    EXPECT_TRUE(slot->IsFree());
    EXPECT_EQ(changes_, 1);

    // A release of a holder that keeps winding down lets go at once; its later finish changes nothing.
    auto next = Running(slow);
    slot->Take(slow, next);
    EXPECT_TRUE(slot->Release(slow));
    EXPECT_EQ(changes_, 2);
    slow->Cancel(next);
    EXPECT_EQ(changes_, 2);
    EXPECT_EQ(slot->PreviousRequest(), next);
}

TEST(CommandChannelTest, MembersAreAscendingSingleBits) {
    int32_t previous = 0;
    for (int32_t channel : kCommandChannels) {
        // Clearing the lowest set bit leaves zero only for a single bit: 4 & 3 is 0, but 6 & 5 is
        // 4. Zero would pass as well, so the next check, which starts from 0, rules it out.
        EXPECT_EQ(channel & (channel - 1), 0);
        EXPECT_GT(channel, previous);
        previous = channel;
    }
    EXPECT_EQ(ChannelComparer{}(int32_t{64}), 64u);
}

} // namespace
} // namespace skarvel::testing
