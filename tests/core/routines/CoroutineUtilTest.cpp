/*
 * Starts coroutine waits on a host component, steps the engine by hand and checks on which frame a
 * wait ends, when its condition is tested and how absent arguments fail. The fixture fixes the
 * frame length, so elapsed time follows from the number of steps taken. Results are read from
 * IsRunning or from counters and flags that the tests' own lambdas change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/routines/CoroutineUtil.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Routine;
using engine::Time;

class Host : public engine::MonoBehaviour {
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

class CoroutineUtilTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Quarter-second frames keep every clock reading exact in float.
        runtime().time().frameTime = 0.25;
        host = Make("host")->AddComponent<Host>();
    }
    /// Frames stepped until the routine ends (-1 when it still runs after limit frames).
    int FramesUntilEnd(const std::shared_ptr<engine::Coroutine>& routine, int limit = 20) {
        // IsRunning is read before stepping, so a routine that ends inside its start call gives 0.
        // On -1 the clock has moved limit + 1 frames, because the last check is followed by a Step
        // too.
        for (int frames = 0; frames <= limit; ++frames) {
            if (!routine->IsRunning()) return frames;
            Step();
        }
        return -1;
    }
    engine::Ref<Host> host;
};

TEST_F(CoroutineUtilTest, TimedWaitsAtTimeScaleZeroEndByTheirOwnClock) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<engine::Coroutine>(const engine::Ref<Host>&, float)> start;
        float seconds;
        int frames;
    };
    // For 0.5 s the elapsed time reads 0.25, 0.5, 0.75: the first two forms still go on at 0.5 and
    // end on frame 3, StartRealtimeWait ends on frame 2. For 0 s the same difference gives 1
    // against 0.
    const Case cases[] = {
        // Goes on while the elapsed time is at most the duration: ends one frame past it.
        {"WaitRealtime", &CoroutineUtil::WaitRealtime, 0.5f, 3},
        {"WaitUnscaled", &CoroutineUtil::WaitUnscaled, 0.5f, 3},
        {"WaitRealtime 0", &CoroutineUtil::WaitRealtime, 0.0f, 1},
        // Ends once start + duration is reached.
        {"StartRealtimeWait", &CoroutineUtil::StartRealtimeWait, 0.5f, 2},
        {"StartRealtimeWait 0", &CoroutineUtil::StartRealtimeWait, 0.0f, 0},
    };
    Time::set_timeScale(0.0f);
    Step();
    for (const auto& c : cases) {
        auto routine = c.start(host, c.seconds);
        ASSERT_TRUE(routine) << c.name;
        EXPECT_EQ(FramesUntilEnd(routine), c.frames) << c.name;
    }

    bool resumed = false;
    // The flag is a parameter and not a capture: parameters are copied into the coroutine frame,
    // while captures stay in the lambda object, which would then have to outlive the routine.
    auto scaled = [](bool* done) -> Routine {
        co_yield CoroutineUtil::WaitForSeconds(0.5f);
        *done = true;
    };
    host->StartCoroutine(scaled(&resumed));
    // Twenty frames are 5 s of unscaled time, ten times the wait.
    Step(20);
    EXPECT_FALSE(resumed) << "a scaled wait must not pass while game time stands still";
}

TEST_F(CoroutineUtilTest, SharedWaitsAreOneObjectAndScaledWaitsANewOne) {
    EXPECT_EQ(CoroutineUtil::FixedUpdateWait(), CoroutineUtil::FixedUpdateWait());
    EXPECT_EQ(CoroutineUtil::EndOfFrameWait(), CoroutineUtil::EndOfFrameWait());
    auto a = CoroutineUtil::WaitForSeconds(1.5f);
    auto b = CoroutineUtil::WaitForSeconds(1.5f);
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a->seconds, 1.5f);
}

TEST_F(CoroutineUtilTest, ConditionWaitsTestAtOnceAndEndInsideStartWhenAlreadySatisfied) {
    int tests = 0;
    // The count is positive from the first call on, so this predicate holds at once and the next
    // one fails at once. A total of 2 with no frame stepped means one test per wait, made inside
    // the start call.
    auto always = [&tests] { return ++tests > 0; };
    auto never = [&tests] { return ++tests < 0; };
    auto until = CoroutineUtil::WaitUntil(host, always);
    auto whileFalse = CoroutineUtil::WaitWhile(host, never);
    EXPECT_FALSE(until->IsRunning());
    EXPECT_FALSE(whileFalse->IsRunning());
    EXPECT_EQ(tests, 2);

    bool open = false;
    auto waiting = CoroutineUtil::WaitUntil(host, [&open] { return open; });
    Step(3);
    EXPECT_TRUE(waiting->IsRunning());
    open = true;
    Step();
    EXPECT_FALSE(waiting->IsRunning());
}

TEST_F(CoroutineUtilTest, FixedStepWaitWhileTestsOncePerPhysicsStep) {
    runtime().time().frameTime = 0.04;  // two physics steps a frame
    Step();
    int tests = 0;
    bool hold = true;
    const int stepsBefore = host->fixedSteps;
    auto routine = CoroutineUtil::WaitWhile(host, [&] { ++tests; return hold; }, true);
    Step(5);
    EXPECT_EQ(host->fixedSteps - stepsBefore, 10);
    // The 1 is the test made in the start call; 5 frames of 2 physics steps add 10. Once hold is
    // false, the first of the next frame's two steps ends the routine, so the count grows by 1 and
    // not by 2.
    EXPECT_EQ(tests, 1 + 10);
    hold = false;
    Step();
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_EQ(tests, 1 + 11) << "ends at the first physics step that sees the condition false";
}

TEST_F(CoroutineUtilTest, AbsentOwnerThrowsAndAbsentConditionFailsTheFirstStep) {
    EXPECT_THROW(CoroutineUtil::WaitRealtime(engine::Ref<engine::MonoBehaviour>(), 1.0f), engine::NullReferenceError);
    EXPECT_THROW(CoroutineUtil::WaitUntil(nullptr, [] { return true; }), engine::NullReferenceError);

    // Unlike an absent owner, an absent condition does not throw at the caller: a finished routine
    // comes back and the error goes to the engine's error list.
    auto routine = CoroutineUtil::WaitWhile(host, nullptr);
    ASSERT_TRUE(routine);
    EXPECT_FALSE(routine->IsRunning());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("NullReference"), std::string::npos) << Errors()[0].message;
}

TEST_F(CoroutineUtilTest, DelayedSwitchNeedsAStableRequestForMoreThanTheDelay) {
    Step();  // game time 0 would read as "no timing running"
    // Start time of the pending change, 0 for none. DelayedSwitch updates it in place, so it has
    // to live from call to call.
    float since = 0.0f;
    bool state = false;
    // One call per frame; frames are 0.25 s, the delay 0.5 s.
    auto frame = [&](bool requested) {
        state = CoroutineUtil::DelayedSwitch(state, requested, since, 0.5f);
        Step();
        return state;
    };
    EXPECT_FALSE(frame(true));   // timing starts
    EXPECT_FALSE(frame(true));   // 0.25 s
    EXPECT_FALSE(frame(false));  // one equal frame restarts the timing
    EXPECT_EQ(since, 0.0f);
    EXPECT_FALSE(frame(true));   // starts again
    EXPECT_FALSE(frame(true));   // 0.25 s
    EXPECT_FALSE(frame(true));   // exactly the delay is not enough
    EXPECT_TRUE(frame(true));    // 0.75 s
    EXPECT_EQ(since, 0.0f);

    since = 7.0f;
    EXPECT_FALSE(CoroutineUtil::DelayedSwitch(true, false, since, 0.0f)) << "delay 0 switches at once";
    EXPECT_EQ(since, 7.0f);
}

} // namespace
} // namespace skarvel
