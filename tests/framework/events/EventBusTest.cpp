/*
 * Exercises the event bus, which keeps one channel per event name, with a payload type set by the
 * first subscription. A channel holds two handler lists: typed handlers run first, then untyped
 * ones that take the base EventArgs. Recorders append labels to a shared list, so each test
 * compares the exact order of calls. Subscribe takes a flag, true to add and false to remove.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/ChangeEventArgs.h"
#include "framework/events/EventBus.h"
#include "framework/events/NoticeEventArgs.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Box;
using engine::EventArgs;
using engine::EventHandler;

class EventBusTest : public engine::testing::EngineTest {
protected:
    /// A handler that appends its label to calls.
    template <class T>
    EventHandler<T> Recorder(std::string label) {
        return EventHandler<T>::FromFunction(
            [this, label](const Box&, const std::shared_ptr<T>&) { calls.push_back(label); });
    }

    EventBus bus;
    std::vector<std::string> calls;
};

TEST_F(EventBusTest, TheFirstSubscriptionFixesThePayloadType) {
    bus.Publish("Hit", Box(), nullptr);
    EXPECT_EQ(bus.Channels.Count(), 0) << "publishing creates nothing";

    // Passing false removes a handler that was never added, yet it still creates the channel and
    // fixes its type to ChangeEventArgs.
    bus.Subscribe<ChangeEventArgs>("Hit", Recorder<ChangeEventArgs>("typed"), false);
    ASSERT_EQ(bus.Channels.Count(), 1) << "unsubscribing creates the channel";
    EXPECT_NE(std::dynamic_pointer_cast<EventChannel<ChangeEventArgs>>(bus.Channels["Hit"]), nullptr);

    auto notice = Recorder<NoticeEventArgs>("notice");
    EXPECT_THROW(bus.Subscribe<NoticeEventArgs>("Hit", notice, true), engine::ArgumentError);

    // An untyped handler is accepted although the type named here differs from the channel's,
    // because it goes to the list that takes the base EventArgs.
    bus.Subscribe("Hit", engine::DelegateBase(Recorder<EventArgs>("untyped")), engine::Type::Of<NoticeEventArgs>(), true);
    auto channel = bus.GetChannel<EventChannel<ChangeEventArgs>>("Hit");
    EXPECT_FALSE(channel->TypedHandlers.HasItems()) << "the refused subscription left nothing";
    EXPECT_TRUE(channel->Handlers.HasItems());
    // "typed" is not recorded, since it was only ever removed.
    bus.Publish("Hit", Box(), std::make_shared<ChangeEventArgs>(1, 0));
    EXPECT_EQ(calls, std::vector<std::string>({"untyped"}));
}

TEST_F(EventBusTest, HandlerListsAreSetsAndDeferChangesMadeWhileRunning) {
    auto twice = Recorder<ChangeEventArgs>("twice");
    bus.Subscribe<ChangeEventArgs>("E", twice, true);
    // Adding the same handler again has no effect, so one publish calls it once and the single
    // removal further down is enough to take it out.
    bus.Subscribe<ChangeEventArgs>("E", twice, true);
    bus.Publish("E", Box(), nullptr);
    bus.Subscribe<ChangeEventArgs>("E", twice, false);
    bus.Publish("E", Box(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>({"twice"}));

    calls.clear();
    auto later = Recorder<ChangeEventArgs>("later");
    auto untyped = Recorder<EventArgs>("untyped");
    bool first = true;
    auto remover = EventHandler<ChangeEventArgs>::FromFunction([&](const Box&, const std::shared_ptr<ChangeEventArgs>&) {
        calls.push_back("remover");
        if (!first) return;
        // Cleared before the changes, so that the second publish only records and shows the lists
        // as the first one left them.
        first = false;
        bus.Subscribe<ChangeEventArgs>("E", later, false);
        bus.Subscribe("E", engine::DelegateBase(untyped), engine::Type::Of<EventArgs>(), true);
    });
    bus.Subscribe<ChangeEventArgs>("E", remover, true);
    bus.Subscribe<ChangeEventArgs>("E", later, true);
    bus.Publish("E", Box(), nullptr);
    // The typed list is running when "later" is removed, so that change waits and "later" still
    // gets its call. The untyped list has not started yet, so the handler added to it runs in this
    // same publish.
    EXPECT_EQ(calls, std::vector<std::string>({"remover", "later", "untyped"}));
    calls.clear();
    bus.Publish("E", Box(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>({"remover", "untyped"}));
}

TEST_F(EventBusTest, ANestedPublishRunsEveryHandlerBeforeTheOuterOneGoesOn) {
    int depth = 0;
    auto outer = EventHandler<ChangeEventArgs>::FromFunction([&](const Box&, const std::shared_ptr<ChangeEventArgs>&) {
        calls.push_back("a" + std::to_string(depth));
        // Only the first call publishes again; the increment happens in the test itself, so the
        // nested call sees 1 and stops the recursion.
        if (depth++ == 0) bus.Publish("E", Box(), nullptr);
    });
    bus.Subscribe<ChangeEventArgs>("E", outer, true);
    bus.Subscribe<ChangeEventArgs>("E", EventHandler<ChangeEventArgs>::FromFunction(
                                            [&](const Box&, const std::shared_ptr<ChangeEventArgs>&) {
                                                calls.push_back("b");
                                            }),
                                    true);
    bus.Publish("E", Box(), nullptr);
    // The nested publish gives a1 and b before the outer one reaches its own b.
    EXPECT_EQ(calls, std::vector<std::string>({"a0", "a1", "b", "b"}));
}

TEST_F(EventBusTest, PayloadsAreCheckedAndAThrowingHandlerEndsThePublish) {
    bus.Subscribe<ChangeEventArgs>("E", Recorder<ChangeEventArgs>("typed"), true);
    bus.Subscribe("E", engine::DelegateBase(Recorder<EventArgs>("untyped")), engine::Type::Of<EventArgs>(), true);
    // The payload's type is checked before the first handler is called, so a wrong one leaves no
    // partial delivery. A null payload passes and reaches the handlers as null.
    EXPECT_THROW(bus.Publish("E", Box(), std::make_shared<NoticeEventArgs>()), engine::ArgumentError);
    EXPECT_TRUE(calls.empty());

    std::vector<bool> nulls;
    auto nullCheck = EventHandler<ChangeEventArgs>::FromFunction(
        [&](const Box&, const std::shared_ptr<ChangeEventArgs>& args) { nulls.push_back(args == nullptr); });
    bus.Subscribe<ChangeEventArgs>("E", nullCheck, true);
    bus.Publish("E", Box(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>({"typed", "untyped"}));
    EXPECT_EQ(nulls, std::vector<bool>({true}));

    calls.clear();
    EventBus other;
    auto added = Recorder<ChangeEventArgs>("added");
    bool thrown = false;
    auto thrower = EventHandler<ChangeEventArgs>::FromFunction([&](const Box&, const std::shared_ptr<ChangeEventArgs>&) {
        if (thrown) return;
        thrown = true;
        // Added while the typed list is running, so it has to wait, and the exception that follows
        // must not lose it.
        other.Subscribe<ChangeEventArgs>("E", added, true);
        throw std::runtime_error("handler failed");
    });
    other.Subscribe<ChangeEventArgs>("E", thrower, true);
    other.Subscribe<ChangeEventArgs>("E", Recorder<ChangeEventArgs>("after"), true);
    other.Subscribe("E", engine::DelegateBase(Recorder<EventArgs>("untyped")), engine::Type::Of<EventArgs>(), true);
    EXPECT_THROW(other.Publish("E", Box(), nullptr), std::runtime_error);
    EXPECT_TRUE(calls.empty()) << "neither later nor untyped handlers ran";
    other.Publish("E", Box(), nullptr);
    // The thrower now returns quietly. That "added" runs shows the waiting change was applied
    // after the failed publish, so the list was not left marked as running.
    EXPECT_EQ(calls, std::vector<std::string>({"after", "added", "untyped"}));
}

} // namespace
} // namespace skarvel
