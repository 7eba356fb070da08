/*
 * Drives one group of tweens on a lamp by calling Step by hand, so each test decides which phase
 * runs and when. A tween added to the group waits as pending, takes its first step in the next
 * Step call whatever the phase, and from then on runs in the list its update flags choose. Event
 * handlers write to a log, and the expected logs fix the order of steps, the moment a stopped
 * tween leaves the group, and what happens when handlers change or query the group during a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tween/support/TweenRuntimeTest.h"

namespace skarvel {
namespace {

using testing_targets::Lamp;
using LampGroup = TweenGroup<std::shared_ptr<Lamp>>;

class TweenGroupTest : public TweenRuntimeTest {
protected:
    void SetUp() override {
        TweenRuntimeTest::SetUp();
        group = Tweens::Create(lamp);
        group->SetDuration(1.0f);
    }
    // Entries read "name:kind:value"; in these tests kind 0 is a start, 2 an update and 3 a stop.
    // The log is captured by reference and must outlive every event the handler can receive, while
    // the name is copied.
    TweenEventHandler Record(std::vector<std::string>& log, std::string name) {
        return TweenEventHandler::FromFunction([&log, name](ITween&, const TweenEventArgs& e) {
            log.push_back(name + ":" + std::to_string(e.Kind) + ":" + std::to_string(e.Value));
        });
    }
    // A tween of its own property on the lamp, added to the group.
    std::shared_ptr<PropertyTween<Lamp, float>> AddTween(const char* name, int32_t updateFlags = 0) {
        auto tween = TweenFactory::FromTo<Lamp, float>(lamp, name, 0.0f, 1.0f);
        // Zero means "leave the tween's flags alone", so this helper cannot be used to set them to
        // zero.
        if (updateFlags) tween->SetUpdateFlags(updateFlags);
        group->Add(tween);
        return tween;
    }

    std::shared_ptr<LampGroup> group;
};

TEST_F(TweenGroupTest, NewerTweensTakeTheirFirstStepFirstThenRunInListOrder) {
    // Stub accessors: the getter gives 0 and the setter drops the value, so the test depends on
    // events alone.
    PropertyRegistry::Register<Lamp, float>("a", ValueGetter<Lamp, float>::FromFunction([](Lamp&) { return 0.0f; }),
                                            ValueSetter<Lamp, float>::FromFunction([](Lamp&, const float&) {}));
    PropertyRegistry::Register<Lamp, float>("b", ValueGetter<Lamp, float>::FromFunction([](Lamp&) { return 0.0f; }),
                                            ValueSetter<Lamp, float>::FromFunction([](Lamp&, const float&) {}));
    std::vector<std::string> log;
    // Handlers are attached after Add but before the first Step, so the start event is still
    // caught.
    AddTween("a", 0x02)->OnStarted(Record(log, "a")).OnUpdated(Record(log, "a"));
    AddTween("b", 0x02)->OnStarted(Record(log, "b")).OnUpdated(Record(log, "b"));
    EXPECT_TRUE(group->IsTweening(engine::Box(lamp), std::string("a")));  // listed before any step
    EXPECT_FALSE(group->IsTweening(engine::Box(lamp), std::string("c")));

    group->Step(TweenPhase::PerFrame);
    // One Step does two passes. The pending tweens go first, newest first, each with a start and
    // an update (b, then a); then the per-frame list they joined runs in that same order and
    // updates both again.
    EXPECT_EQ(log, (std::vector<std::string>{"b:0:0", "b:2:0", "a:0:0", "a:2:0", "b:2:0", "a:2:0"}));
}

TEST_F(TweenGroupTest, UpdateFlagsChooseThePhase) {
    for (const char* name : {"fixed", "late", "frame"})
        PropertyRegistry::Register<Lamp, float>(name, ValueGetter<Lamp, float>::FromFunction([](Lamp&) { return 0.0f; }),
                                                ValueSetter<Lamp, float>::FromFunction([](Lamp&, const float&) {}));
    std::vector<std::string> log;
    AddTween("fixed", 0x04)->OnUpdated(Record(log, "fixed"));
    AddTween("late", 0x08)->OnUpdated(Record(log, "late"));
    // 0x0A holds both 0x02 and 0x08, and the per-frame bit wins: this tween steps in PerFrame and
    // not in Late.
    AddTween("frame", 0x0A)->OnUpdated(Record(log, "frame"));
    group->Step(TweenPhase::FixedStep);  // first steps, whatever the phase; then the fixed list
    // Three first updates, one for each pending tween, plus a second one for "fixed" when its own
    // list runs in the same call.
    ASSERT_EQ(log.size(), 4u);
    struct Case {
        int32_t phase;
        const char* stepped;
    };
    for (const Case& c : {Case{TweenPhase::PerFrame, "frame"}, Case{TweenPhase::Late, "late"},
                          Case{TweenPhase::FixedStep, "fixed"}}) {
        log.clear();
        group->Step(c.phase);
        EXPECT_EQ(log, std::vector<std::string>{std::string(c.stepped) + ":2:0"}) << c.phase;
    }
}

TEST_F(TweenGroupTest, KillWithNoTargetAndNoIdStopsEveryTween) {
    std::vector<std::string> log;
    group->OnStopped(Record(log, "group"));
    auto first = AddTween("brightness");
    auto second = AddTween("brightness");
    group->Step(TweenPhase::FixedStep);
    // An empty box and no id filter nothing out. The group's handler hears one stop for each of
    // its tweens, with the value 1.
    group->Kill(engine::Box(), std::nullopt);
    EXPECT_EQ(log, (std::vector<std::string>{"group:3:1", "group:3:1"}));
    EXPECT_EQ(first->State(), TweenState::Stopped);
    EXPECT_TRUE(group->IsTweening(engine::Box(lamp), std::nullopt));  // listed until their next step
    // This step drops the stopped tweens, and the false result says that the group has nothing
    // left to run.
    EXPECT_FALSE(group->Step(TweenPhase::FixedStep));
    EXPECT_FALSE(group->HasItems());
}

TEST_F(TweenGroupTest, ATweenAddedWhileThePendingTweensStepIsSteppedNextTime) {
    std::shared_ptr<PropertyTween<Lamp, float>> late;
    auto first = AddTween("brightness");
    // Adds to the group while its pending tweens are being walked. The newcomer must wait for the
    // next Step, so it is still Ready after this one and Playing after the following one.
    first->OnStarted(TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs&) {
        late = TweenFactory::FromTo<Lamp, float>(lamp, "brightness", 0.0f, 1.0f);
        late->SetConflictFlags(-1);
        group->Add(late);
    }));
    // Both tweens drive brightness; -1 keeps them from claiming the property, so neither stops the
    // other.
    first->SetConflictFlags(-1);
    EXPECT_TRUE(group->Step(TweenPhase::FixedStep));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->State(), TweenState::Ready);
    group->Step(TweenPhase::FixedStep);
    EXPECT_EQ(late->State(), TweenState::Playing);
    EXPECT_EQ(Tweens::Host()->DriverCount(), 1u);  // registered once
}

TEST_F(TweenGroupTest, ATweenReleasedEarlierInAStepIsNoLongerListedForHandlersLaterInIt) {
    for (const char* name : {"a", "b", "c"})
        PropertyRegistry::Register<Lamp, float>(name, ValueGetter<Lamp, float>::FromFunction([](Lamp&) { return 0.0f; }),
                                                ValueSetter<Lamp, float>::FromFunction([](Lamp&, const float&) {}));
    // Added newest last, first stepped newest first: the fixed list runs a, b, c.
    auto c = AddTween("c");
    auto b = AddTween("b");
    auto a = AddTween("a");
    std::vector<std::string> seen;
    // Keeps b's handler silent during the first Step, where b updates twice, so that seen holds
    // only what the later steps report.
    bool armed = false;
    b->OnUpdated(TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs&) {
        if (!armed) return;
        for (const char* name : {"a", "b", "c"})
            if (group->IsTweening(engine::Box(lamp), std::string(name))) seen.emplace_back(name);
    }));
    std::vector<std::string> log;
    c->OnUpdated(Record(log, "c"));
    group->Step(TweenPhase::FixedStep);
    // Killing outside a step leaves a in the list until the walk reaches it. As a comes first, it
    // is already released when b's handler asks, and b finds only itself and c.
    a->Kill();
    armed = true;
    log.clear();
    EXPECT_TRUE(group->Step(TweenPhase::FixedStep));
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c"}));
    // Exactly one entry: the gap left by a neither skips c nor steps it twice.
    EXPECT_EQ(log, std::vector<std::string>{"c:2:0"});
    // The walk closed the gap: b and c step on, in their order.
    seen.clear();
    log.clear();
    group->Step(TweenPhase::FixedStep);
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(log, std::vector<std::string>{"c:2:0"});
}

TEST_F(TweenGroupTest, InitTwiceThrowsAndAWrongTargetTypeIsRefused) {
    // SetUp's Create has already initialised this group, so a second Init throws.
    EXPECT_THROW(group->Init(lamp, Tweens::Root(), Tweens::Host()), engine::InvalidOperationError);
    auto orphan = std::make_shared<PropertyTween<Lamp, float>>();
    orphan->Init(TweenMode::FromTo, nullptr, "brightness", 1.0f, 0, 1, 0, nullptr);
    auto other = Tweens::Create(engine::Box(42));
    EXPECT_THROW(other->Add(orphan), engine::InvalidCastError);
    // The refused tween's count still reads 0, so the failed Add leaves it as unowned as before.
    EXPECT_EQ(orphan->ActiveCount(), 0);
}

TEST_F(TweenGroupTest, TweenByNameGoesToAValueOrFromOneValueToAnother) {
    lamp->brightness = 0.25f;
    group->Tween(std::string("brightness"), 1.0f);
    group->Step(TweenPhase::PerFrame);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.25f);  // starts from the current value
    // Complete applies the end value at once, without waiting for a step.
    group->Complete(engine::Box(), std::nullopt);
    EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);
    group->Step(TweenPhase::PerFrame);
    // With two values the first is the start: the lamp stands at 1 here, yet the next step puts it
    // at 0.5.
    group->Tween(std::string("brightness"), 0.5f, 0.75f);
    group->Step(TweenPhase::PerFrame);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
    group->Complete(engine::Box(), std::nullopt);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.75f);
}

TEST_F(TweenGroupTest, AddByGroupHandsBackTheTweenAndANullGroupAddsNothing) {
    lamp->brightness = 0.25f;
    auto made = TweenPool::Tween(lamp, std::string("brightness"), 1.0f, 1.0f);
    EXPECT_FALSE(group->IsTweening(engine::Box(lamp), std::string("brightness")));
    EXPECT_EQ(made->State(), TweenState::Ready);  // waits outside any group
    auto added = LampGroup::Add(group, made);
    EXPECT_EQ(added, made);
    EXPECT_TRUE(group->IsTweening(engine::Box(lamp), std::string("brightness")));
    // No Step has run since the tween was added, so Complete also reaches tweens that are still
    // pending and writes their end value.
    group->Complete(engine::Box(), std::nullopt);
    EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);

    auto orphan = TweenPool::Tween(lamp, std::string("brightness"), 1.0f, 0.0f);
    // A null group is accepted: the same tween comes back, still with an active count of 0.
    EXPECT_EQ(LampGroup::Add(nullptr, orphan), orphan);
    EXPECT_EQ(orphan->ActiveCount(), 0);
}

} // namespace
} // namespace skarvel
