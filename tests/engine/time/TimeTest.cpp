/*
 * Steps an engine runtime frame by frame and compares the static Time clocks with values worked
 * out by hand. The sums rest on a frame of 1/60 s and a fixed step of 0.02 s, except where a test
 * changes the scale or the frame length. Probe components record what the clocks read inside the
 * fixed phase, and the test bodies read the same clocks again once the frame is over.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class FixedProbe : public MonoBehaviour {
public:
    std::vector<float> deltas;
    std::vector<float> times;
    // Starts true and is and-ed with each reading, so one wrong answer in either phase leaves it
    // false for good.
    bool sawFixedFlag = true;
    void FixedUpdate() override {
        deltas.push_back(Time::deltaTime());
        times.push_back(Time::time());
        sawFixedFlag = sawFixedFlag && Time::inFixedTimeStep();
    }
    void Update() override { sawFixedFlag = sawFixedFlag && !Time::inFixedTimeStep(); }
};

class TimeTest : public EngineTest {};

TEST_F(TimeTest, SteppedClockAdvancesEveryClockByTheFrameTime) {
    Step(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-7f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-5f);
}

TEST_F(TimeTest, FixedPhaseSeesTheFixedStepAndFixedTime) {
    auto probe = Make("p")->AddComponent<FixedProbe>();
    StepSeconds(1.0);
    // One second holds 1 / 0.02 = 50 fixed steps, the first at 0.02 and the last at 1.0.
    ASSERT_EQ(probe->deltas.size(), 50u);
    for (float delta : probe->deltas) EXPECT_EQ(delta, 0.02f);
    EXPECT_NEAR(probe->times[0], 0.02f, 1e-6f);
    EXPECT_NEAR(probe->times[49], 1.0f, 1e-5f);
    EXPECT_TRUE(probe->sawFixedFlag);
}

TEST_F(TimeTest, InsideTheFixedPhaseTheUnscaledClocksReadTheFixedStep) {
    class UnscaledProbe : public MonoBehaviour {
    public:
        std::vector<float> unscaled, fixedUnscaled;
        void FixedUpdate() override {
            unscaled.push_back(Time::unscaledTime());
            fixedUnscaled.push_back(Time::fixedUnscaledTime());
        }
    };
    Time::set_timeScale(0.5f);
    auto probe = Make("p")->AddComponent<UnscaledProbe>();
    Step(3);  // the first step (fixed time 0.02) falls in the third frame, whose unscaled time is 0.05
    ASSERT_EQ(probe->unscaled.size(), 1u);
    // Fixed time is scaled time, so its unscaled reading is 0.02 / 0.5 = 0.04, a little behind the
    // frame's own clock.
    EXPECT_NEAR(probe->unscaled[0], 0.04f, 1e-6f);
    EXPECT_EQ(probe->unscaled[0], probe->fixedUnscaled[0]);
    EXPECT_NEAR(Time::unscaledTime(), 0.05f, 1e-6f) << "outside the phase: the frame's value";
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledTimeAndFixedStepsOnly) {
    // One frame at normal scale makes the time non-zero, so a stopped clock can be told from a
    // reset one. It is also the extra 1/60 in the unscaled sum below.
    Step();
    Time::set_timeScale(0.0f);
    auto probe = Make("p")->AddComponent<FixedProbe>();
    const float before = Time::time();
    StepSeconds(0.5);
    EXPECT_EQ(Time::time(), before);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_TRUE(probe->deltas.empty());
    EXPECT_NEAR(Time::unscaledTime(), 0.5f + 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_THROW(Time::set_timeScale(-1.0f), ArgumentOutOfRangeError);
}

TEST_F(TimeTest, MaximumDeltaTimeClampsAFrameAndTheFixedStepsItRuns) {
    auto probe = Make("p")->AddComponent<FixedProbe>();
    runtime().time().frameTime = 2.0;  // a long hitch
    Step();
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f, 1e-6f);
    // The clamped frame of 1/3 s holds 16 whole steps: 16 * 0.02 = 0.32, while a 17th would need
    // 0.34.
    EXPECT_EQ(probe->deltas.size(), 16u);
}

TEST_F(TimeTest, CaptureFramerateFixesTheFrameStep) {
    Time::set_captureFramerate(25);
    Step(5);
    // Five frames of 1/25 s make 0.2 s of game time, while the real clock still moves 1/60 s a
    // frame.
    EXPECT_NEAR(Time::time(), 0.2f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f / 60.0f, 1e-6f);
}

} // namespace
} // namespace engine::testing
