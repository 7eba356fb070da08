/*
 * Tests an event that holds an ordered list of handlers: adding, removing by equality, raising,
 * and use from several threads. Most tests bind two recorders that write a tag and the raised
 * value into one shared log, so the log shows both who was called and in what order. Other tests
 * change the list or kill a target in the middle of a raise to fix which handlers that raise still
 * reaches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/lang/MulticastDelegate.h"
#include "tests/engine/lang/KillObject.h"

namespace {

using Handler = engine::Delegate<void(int)>;
using Event = engine::MulticastDelegate<void(int)>;

// Keeps a reference to the log and does not own it, so the log must outlive the recorder.
class Recorder : public engine::Object {
public:
    explicit Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void On(int value) { log_.push_back(tag_ + std::to_string(value)); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

using engine::testing::Kill;

// Member order matters: the log is built first because the recorders refer to it, and the
// recorders come before the handlers bound to them.
struct MulticastFixture : ::testing::Test {
    std::vector<std::string> log;
    std::shared_ptr<Recorder> a = std::make_shared<Recorder>(log, "a");
    std::shared_ptr<Recorder> b = std::make_shared<Recorder>(log, "b");
    Handler onA = Handler::Bind<&Recorder::On>(a);
    Handler onB = Handler::Bind<&Recorder::On>(b);
};

TEST_F(MulticastFixture, RemoveTakesOutTheLastEqualOccurrence) {
    Event event;
    event += onA;
    event += onB;
    event += onA;
    event += onB;
    // The list is a, b, a, b. Taking out the last a leaves a, b, b; taking out the first would
    // leave b, a, b.
    event -= onA;
    event(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b1"}));
    EXPECT_EQ(event.GetInvocationList(), (std::vector<Handler>{onA, onB, onB}));
    // The handler is built anew through a Ref, so removal has to match by equality and not by
    // instance.
    EXPECT_TRUE(event.Remove(Handler::Bind<&Recorder::On>(engine::Ref<Recorder>(b))));
    EXPECT_EQ(event.GetInvocationList(), (std::vector<Handler>{onA, onB}));
    EXPECT_FALSE(event.Remove(Handler::FromFunction([](int) {})));
    event.Clear();
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(MulticastFixture, RaiseReadsTheListOnce) {
    Event event;
    Handler late = Handler::FromFunction([this](int v) { log.push_back("late" + std::to_string(v)); });
    // Runs first and edits the list during the raise. The first raise still reaches onB and not
    // the new handler. The second raise adds another late, but logs late2 once because that
    // addition again comes too late.
    Handler changer = Handler::FromFunction([&](int) {
        event -= onB;
        event += late;
    });
    event += changer;
    event += onB;
    event(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
    log.clear();
    event(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late2"}));
}

TEST_F(MulticastFixture, DeadTargetsAreSkippedThenDroppedAfterTheRaise) {
    Event event;
    // Kills b before its turn in the same raise, so onB is skipped. Afterwards the count is 2:
    // this handler and onA.
    event += Handler::FromFunction([this](int) { Kill(*b); });
    event += onB;
    event += onA;
    event(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(event.Count(), 2u);
    // A dead handler can still be unsubscribed by equality.
    Event other;
    other += onB;
    EXPECT_TRUE(other.Remove(onB));
}

TEST_F(MulticastFixture, ReturnsTheLastResult) {
    engine::MulticastDelegate<int(int)> event;
    // With no handlers the result is the default value of the return type.
    EXPECT_EQ(event(3), 0);
    event += engine::Delegate<int(int)>::FromFunction([](int x) { return x + 1; });
    event += engine::Delegate<int(int)>::FromFunction([](int x) { return x * 10; });
    // Both handlers receive 3 and give 4 and 30; results are not passed along the chain.
    EXPECT_EQ(event(3), 30);
}

TEST(MulticastDelegate, AddAndRemoveFromManyThreads) {
    Event event;
    constexpr int threads = 8, perThread = 200;
    std::vector<Handler> handlers;
    for (int i = 0; i < threads; ++i) handlers.push_back(Handler::FromFunction([](int) {}));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // A thread finishes its own additions before it removes, so each removal finds a
            // match. That makes the final count exact: 1600 added less 800 removed is 800.
            for (int i = 0; i < perThread; ++i) event += handlers[t];
            for (int i = 0; i < perThread / 2; ++i) event -= handlers[t];
        });
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(event.Count(), static_cast<size_t>(threads * perThread / 2));
}

} // namespace
