/*
 * Follows a property tween from creation to its end: which clock it reads, how delay and ease
 * shape the value, and what stopping, failing or a destroyed target does. Most tests call Update
 * themselves and use Step to move time, so they can look at the tween between updates. Update
 * returns true while the tween goes on and false once it has stopped or failed. Stop events are
 * collected in the fixture to show that a tween reports its end once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/tween/support/TweenRuntimeTest.h"

namespace skarvel {
namespace {

using engine::LogType;
using engine::Time;
using testing_targets::Lamp;

class PropertyTweenLifecycleTest : public TweenRuntimeTest {
protected:
    // Values carried by the stop events, in order of arrival: 8 when a tween runs out by itself, 2
    // after Complete.
    std::vector<int32_t> stops;
    // The handler holds a pointer to the fixture, so it must not be called after the test has
    // ended.
    TweenEventHandler RecordStops() {
        return TweenEventHandler::FromFunction([this](ITween&, const TweenEventArgs& e) { stops.push_back(e.Value); });
    }
};

TEST_F(PropertyTweenLifecycleTest, ClockFollowsTheUpdateFlags) {
    Step(10);
    // Ten steps at half speed pull the scaled and unscaled clocks apart. Without them the cases
    // below could pass on the wrong clock.
    Time::set_timeScale(0.5f);
    Step(10);
    struct Case {
        int32_t flags;
        float expected;
    };
    const Case cases[] = {
        {0x00, Time::time()},
        {0x02, Time::time()},
        {0x20, Time::unscaledTime()},
        {0x40, Time::realtimeSinceStartup()},
        {0x60, Time::unscaledTime()},  // unscaled wins
    };
    ASSERT_NE(Time::time(), Time::unscaledTime());
    for (const Case& c : cases) {
        auto tween = Brightness(TweenMode::FromTo, 0, 1);
        tween->SetUpdateFlags(c.flags).SetDelay(2.0f);
        EXPECT_FLOAT_EQ(tween->CurrentTime(), c.expected) << c.flags;
        EXPECT_FLOAT_EQ(tween->CreatedTime(), c.expected) << c.flags;
        EXPECT_FLOAT_EQ(tween->StartTime(), c.expected + 2.0f) << c.flags;
    }
    // Scaled tweens convert delay and duration to unscaled seconds at the current time scale.
    auto scaled = Brightness(TweenMode::FromTo, 0, 1, 3.0f);
    scaled->SetDelay(1.0f);
    // Half speed doubles real time: the duration 3 / 0.5 gives 6 seconds and the delay 1 / 0.5
    // gives 2.
    EXPECT_FLOAT_EQ(scaled->UnscaledDuration(), 6.0f);
    EXPECT_FLOAT_EQ(scaled->UnscaledStartTime(), Time::unscaledTime() + 2.0f);
    Time::set_timeScale(0.0f);
    // A stopped clock would mean dividing by zero; the result is defined as 0 instead.
    EXPECT_FLOAT_EQ(scaled->UnscaledDuration(), 0.0f);
}

TEST_F(PropertyTweenLifecycleTest, DelayHoldsTheStartValueThenTheClampedProgressIsEased) {
    // An ease that reaches the end at half time: the tween must still run until the linear progress is 1.
    auto tween = Brightness(TweenMode::FromTo, 1, 3);
    tween->SetDelay(0.5f).SetEase(EaseFunction::FromCallable([](float t) { return 2.0f * t; })).OnStopped(RecordStops());
    const float start = tween->StartTime();

    std::vector<TweenState> states;
    while (Time::time() < start) {
        // Spoils the value so that the check after Update proves a fresh write.
        lamp->brightness = -1.0f;
        ASSERT_TRUE(tween->Update());
        EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);  // written again on every step of the delay
        EXPECT_EQ(tween->State(), TweenState::Started);
        Step();
    }
    int steps = 0;
    while (tween->Update()) {
        EXPECT_EQ(tween->State(), TweenState::Playing);
        const float t = std::min(1.0f, (Time::time() - start) / 1.0f);
        // Range 1 to 3, with the ease doubling the progress: at t = 0.75 the eased value is 1.5
        // and the lamp shows 1 + 2 * 1.5 = 4. Progress is limited to 1 before the ease, but the
        // ease's result is not, so the tween may pass its end value.
        EXPECT_NEAR(lamp->brightness, 1.0f + 2.0f * (2.0f * t), 1e-4f);
        Step();
        ASSERT_LT(++steps, 200);
    }
    EXPECT_FLOAT_EQ(lamp->brightness, 5.0f);  // the ease's value at t = 1
    EXPECT_EQ(tween->State(), TweenState::Stopped);
    EXPECT_EQ(stops, std::vector<int32_t>{8});
    // Updating a finished tween is harmless and raises no second stop event.
    EXPECT_FALSE(tween->Update());
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(PropertyTweenLifecycleTest, ZeroDurationFailsAtTheFirstStep) {
    auto tween = Brightness(TweenMode::FromTo, 1, 3, 0.0f);
    EXPECT_FALSE(tween->Update());
    EXPECT_EQ(tween->State(), TweenState::Failed);
    // The failure comes before the start value is written.
    EXPECT_EQ(lamp->writes, 0);
}

TEST_F(PropertyTweenLifecycleTest, DestroyedTargetFailsQuietlyAtTheNextStep) {
    auto cube = Make("cube");
    auto tween = PropertyTween<engine::Transform, engine::Vector3>::Create(
        TweenMode::To, cube->transform(), "position", 1.0f, {}, engine::Vector3(1, 0, 0), {}, Tweens::Root());
    tween->SetLogLevel(2);
    // One good update first, so the failure below can only come from the destroyed object.
    ASSERT_TRUE(tween->Update());
    engine::Object::DestroyImmediate(cube);
    EXPECT_FALSE(tween->Update());
    EXPECT_EQ(tween->State(), TweenState::Failed);
    EXPECT_TRUE(Errors().empty());  // a level-1 message, below the threshold
    EXPECT_TRUE(Lines(LogType::Log).empty());
}

TEST_F(PropertyTweenLifecycleTest, CompleteAndRewindBeforeTheFirstStepWriteTheRealEnds) {
    lamp->brightness = 2.0f;
    auto by = PropertyTween<Lamp, float>::Create(TweenMode::By, lamp, "brightness", 1.0f, 0, 0, 3.0f, Tweens::Root());
    by->OnStopped(RecordStops());
    by->Complete();
    // The lamp was at 2 and the delta is 3, which gives 5.
    EXPECT_FLOAT_EQ(lamp->brightness, 5.0f);  // start read now, end = start + delta
    by->Rewind();                             // a second stop does nothing
    EXPECT_FLOAT_EQ(lamp->brightness, 5.0f);
    EXPECT_EQ(stops, std::vector<int32_t>{2});
    EXPECT_EQ(by->StopMode(), 2);

    auto from = Brightness(TweenMode::From, 9, 0);
    from->Rewind();
    // The given start value 9 is written although the tween never took a step.
    EXPECT_FLOAT_EQ(lamp->brightness, 9.0f);
    EXPECT_EQ(from->State(), TweenState::Stopped);
}

TEST_F(PropertyTweenLifecycleTest, StopAndFailDropTheTweensOwnHandlersOnly) {
    auto parent = Tweens::NewSettings();
    int own = 0, inherited = 0;
    parent->OnFailed(TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs&) { ++inherited; }));
    auto tween = Brightness(TweenMode::FromTo, 0, 1);
    // Replaces the parent set at creation, so the inherited handler is the one counted here.
    tween->Internal().set_Parent(parent);
    tween->OnFailed(TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs&) { ++own; }));
    // Drops the tween's own handlers. The later failure is still recorded in the state and reaches
    // the parent's handler, but not the tween's own.
    tween->Kill();
    tween->Fail(3, "late failure");
    EXPECT_EQ(own, 0);
    EXPECT_EQ(inherited, 1);
    EXPECT_EQ(tween->State(), TweenState::Failed);
}

} // namespace
} // namespace skarvel
