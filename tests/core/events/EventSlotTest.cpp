/*
 * Pins how an event slot behaves when handlers change the very set they are being called from.
 * Additions and removals made during a raise are held back until the outermost raise ends, even if
 * it ends with an exception; outside a raise they apply at once. In the fixture, Named builds
 * handlers that log their name in calls, and Raise clears that log, invokes the slot and returns
 * it, so the tests compare whole call sequences. Further tests cover slots with a sender, slots
 * held by shared pointer, and HandlerList.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/ActionSlot.h"
#include "core/events/EventSlot.h"
#include "core/events/HandlerList.h"
#include "core/log/ILogWriter.h"
#include "core/log/Log.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

using Slot = EventSlot<int, std::string>;
using Handler = Slot::HandlerType;

// Keeps log entries of level Warn and above in memory, so a test can count and compare them.
class Warnings : public ILogWriter {
public:
    bool IsEnabled() const override { return true; }
    LogLevel MinLevel() const override { return LogLevel::Warn; }
    bool WantsStackTrace() const override { return false; }
    void Write(LogEntry& entry) override { entries.push_back(entry); }
    std::vector<LogEntry> entries;
};

// Named handlers that record their calls and can run an action during the raise.
class EventSlotTest : public testing::Test {
protected:
    // The name is logged before the action runs, so a handler whose action throws still leaves its
    // call on record. Name and action are captured by value because the handler outlives this
    // call.
    Handler Named(const std::string& name, std::function<void()> during = {}) {
        return Handler::FromFunction([this, name, during](const int&, const std::string&) {
            calls.push_back(name);
            if (during) during();
        });
    }
    // If a handler throws, nothing is returned, but calls still holds the names reached up to
    // then.
    std::vector<std::string> Raise() {
        calls.clear();
        slot.Invoke(1, "x");
        return calls;
    }

    Slot slot;
    std::vector<std::string> calls;
};

using Names = std::vector<std::string>;

TEST_F(EventSlotTest, AdditionsDuringARaiseWaitForTheNextOne) {
    Handler late = Named("late");
    slot += Named("adder", [&] { slot += late; });
    EXPECT_EQ(Raise(), (Names{"adder"}));
    EXPECT_EQ(Raise(), (Names{"adder", "late"}));

    // A pending addition is not an item yet.
    Slot fresh;
    // Opens an iteration by hand, with no raise, to look at the slot while the addition is still
    // pending.
    fresh.BeginIteration();
    fresh += late;
    EXPECT_FALSE(fresh.HasItems());
    fresh.EndIteration();
    EXPECT_TRUE(fresh.HasItems());
}

TEST_F(EventSlotTest, RemovalsDuringARaiseApplyAfterIt) {
    Handler b = Named("b");
    // Declared first and assigned afterwards because its own action has to name it; the capture by
    // reference lets the action see the finished handler.
    Handler self;
    self = Named("self", [&] { slot -= self; });
    Handler a = Named("a", [&] { slot -= b; });
    slot += a;
    slot += self;
    slot += b;
    EXPECT_EQ(Raise(), (Names{"a", "self", "b"}));  // b was not reached yet, so it still runs
    EXPECT_EQ(Raise(), (Names{"a"}));
}

TEST_F(EventSlotTest, ChangesWithinOneRaiseNetOut) {
    struct Case {
        const char* name;
        bool subscribedBefore;
        std::vector<char> steps;  // '+' add, '-' remove, during the raise
        bool subscribedAfter;
    };
    // A removal made during the raise wins in whatever order the steps come: remove then add still
    // ends unsubscribed, and so does add, remove, add. A handler therefore cannot be renewed by
    // removing and adding it within one raise.
    const Case cases[] = {
        {"remove then add", true, {'-', '+'}, false},
        {"add then remove", false, {'+', '-'}, false},
        {"add, remove, add", false, {'+', '-', '+'}, false},
        {"add twice", false, {'+', '+'}, true},
        {"remove unsubscribed", false, {'-'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot local;
        bool xCalled = false;
        Handler x = Handler::FromFunction([&](const int&, const std::string&) { xCalled = true; });
        Handler driver = Handler::FromFunction([&](const int& pass, const std::string&) {
            // Only pass 0 makes changes. Pass 1 just shows whether x is still subscribed, which is
            // why xCalled is reset between the two.
            if (pass != 0) return;
            for (char step : c.steps) step == '+' ? (void)(local += x) : (void)(local -= x);
        });
        local += driver;
        if (c.subscribedBefore) local += x;
        local.Invoke(0, "");
        xCalled = false;
        local.Invoke(1, "");
        EXPECT_EQ(xCalled, c.subscribedAfter);
    }
}

TEST_F(EventSlotTest, NestedRaiseWalksTheUnchangedSetAndChangesApplyOnceAtTheOuterEnd) {
    Handler added = Named("added");
    Handler c = Named("c");
    int depth = 0;
    Handler reenter = Named("reenter", [&] {
        // The inner raise calls this handler again; without the guard it would recurse without
        // end. On that second call only the name is logged.
        if (depth++ > 0) return;
        slot += added;
        slot -= c;
        slot.Invoke(2, "inner");  // still sees c, not `added`
        EXPECT_TRUE(slot.HasItems());
    });
    slot += reenter;
    slot += c;
    // The outer "reenter" comes first, then the whole inner raise, "reenter" and "c". The outer
    // raise then goes on to its own "c", whose removal is still pending.
    EXPECT_EQ(Raise(), (Names{"reenter", "reenter", "c", "c"}));
    // Makes the guard return at once, so the next raise shows the applied changes and makes no new
    // ones.
    depth = 1;
    EXPECT_EQ(Raise(), (Names{"reenter", "added"}));
}

TEST_F(EventSlotTest, SubscriptionOrderReusesTheLastVacatedPosition) {
    Handler a = Named("a"), b = Named("b"), c = Named("c"), d = Named("d");
    slot += a;
    slot += b;
    slot += c;
    slot += a;  // held once
    // Leaves position 1 empty, and d fills it instead of going to the end. The call order is
    // therefore not always the order of subscription.
    slot -= b;
    slot += d;
    EXPECT_EQ(Raise(), (Names{"a", "d", "c"}));
}

TEST_F(EventSlotTest, ClearIsRefusedDuringARaiseAndEmptiesOtherwise) {
    // The expectation catches the exception inside the handler, so the raise carries on to "b".
    Handler a = Named("a", [&] { EXPECT_THROW(slot.Clear(), engine::InvalidOperationError); });
    slot += a;
    slot += Named("b");
    EXPECT_EQ(Raise(), (Names{"a", "b"}));
    slot.Clear();
    EXPECT_FALSE(slot.HasItems());
    EXPECT_EQ(Raise(), Names{});
}

TEST_F(EventSlotTest, ThrowingHandlerEndsTheRaiseButLeavesTheSlotUsable) {
    Handler late = Named("late");
    Handler thrower = Named("thrower", [&] {
        slot += late;
        throw std::runtime_error("handler failed");
    });
    slot += thrower;
    slot += Named("after");
    // The exception leaves the raise at the first handler, so "after" is not reached this time.
    EXPECT_THROW(Raise(), std::runtime_error);
    EXPECT_EQ(calls, (Names{"thrower"}));

    // The raise was closed: its pending addition landed and changes apply at once again.
    slot -= thrower;
    EXPECT_EQ(Raise(), (Names{"after", "late"}));
    EXPECT_NO_THROW(slot.Clear());
    EXPECT_FALSE(slot.HasItems());
}

TEST_F(EventSlotTest, NullHandlersAreRefusedWithAWarning) {
    auto warnings = std::make_shared<Warnings>();
    Log::AddHandler(warnings);
    // Adding and removing an empty handler log one warning each, with different texts. Removing a
    // handler that was never subscribed is silent, hence two entries for three calls.
    slot += Handler();
    slot -= Handler();
    slot -= Named("never subscribed");
    // Taken out before the checks, because a failing ASSERT returns early and would leave the
    // writer registered for later tests.
    Log::RemoveHandler(warnings);

    EXPECT_FALSE(slot.HasItems());
    ASSERT_EQ(warnings->entries.size(), 2u);
    EXPECT_NE(warnings->entries[0].Message, warnings->entries[1].Message);
    ASSERT_TRUE(warnings->entries[0].ContextType.has_value());
    EXPECT_NE(warnings->entries[0].ContextType->find("EventSlot"), std::string::npos);
}

TEST_F(EventSlotTest, HandlerOfADeadTargetLeavesAfterTheRaise) {
    auto owner = std::make_shared<int>(0);
    int calledWhileAlive = 0;
    // The handler holds its target weakly, so owner is the only thing keeping it alive. After the
    // reset, the second raise skips the call and drops the handler: the counter stays at 1 and the
    // slot ends empty.
    slot += Handler::FromLambda(std::weak_ptr<int>(owner), [&](const int&, const std::string&) { ++calledWhileAlive; });
    Raise();
    owner.reset();
    Raise();
    EXPECT_EQ(calledWhileAlive, 1);
    EXPECT_FALSE(slot.HasItems());
}

struct Hit : engine::EventArgs {
    int strength = 0;
};

TEST(EventSlotShapes, SenderAndArgumentsAndSharedSlots) {
    // Unlike the two-argument Slot above, this one is raised with a boxed sender and a shared
    // pointer to the arguments.
    EventSlot<Hit> hits;
    std::string seen;
    hits += engine::EventHandler<Hit>::FromFunction([&](const engine::Box& sender, const std::shared_ptr<Hit>& args) {
        seen = sender.ToString() + ":" + std::to_string(args->strength);
    });
    auto hit = std::make_shared<Hit>();
    hit->strength = 7;
    hits.Invoke(engine::Box("player"), hit);
    EXPECT_EQ(seen, "player:7");

    ActionSlot<int> values;
    int sum = 0;
    values += engine::Delegate<void(const int&)>::FromFunction([&](const int& v) { sum += v; });
    values.Invoke(3);
    EXPECT_EQ(sum, 3);

    std::shared_ptr<ActionSlot<int>> missing;
    auto handler = engine::Delegate<void(const int&)>::FromFunction([](const int&) {});
    // Adding to an empty pointer throws and does not create a slot. On a present one, + and -
    // change the slot itself and return the same pointer, which suits assignments of the form x =
    // x + handler.
    EXPECT_THROW(missing = missing + handler, engine::NullReferenceError);
    auto present = std::make_shared<ActionSlot<int>>();
    EXPECT_EQ(present + handler, present);
    EXPECT_TRUE(present->HasItems());
    EXPECT_EQ(present - handler, present);
    EXPECT_FALSE(present->HasItems());
}

TEST(HandlerListTest, RaiseAndStaticSubscription) {
    std::shared_ptr<HandlerList> list;
    auto handler = engine::EventHandler<>::FromFunction(
        [](const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { throw std::logic_error("boom"); });
    // Add does not create a missing list either; the caller has to supply one.
    EXPECT_THROW(HandlerList::Add(list, handler), engine::NullReferenceError);
    list = HandlerList::Add(std::make_shared<HandlerList>(), handler);
    EXPECT_THROW(list->Raise(engine::Box(), nullptr), std::logic_error);
    // Closed despite the throw: removal is immediate, not deferred forever.
    list = HandlerList::Remove(list, handler);
    EXPECT_FALSE(list->HasItems());
    EXPECT_NO_THROW(list->Clear());
}

} // namespace
} // namespace skarvel
