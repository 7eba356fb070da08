/*
 * Checks when coroutines resume, what stops them and how they nest. A routine's first step runs
 * inside StartCoroutine; after that the value it yields decides the point in a later frame where
 * it goes on. Host supplies routines and logs its own Update and LateUpdate, so the order in
 * CallLog shows where in the frame a resume happened. Step and StepSeconds drive the frames, and
 * the locals that routines write through pointers have to outlive those calls.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsSystem.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "engine/routine/WaitUntil.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

class Host : public MonoBehaviour {
public:
    int counter = 0;
    void Update() override { CallLog::Record("Update"); }
    void LateUpdate() override { CallLog::Record("LateUpdate"); }

    // Never finishes by itself, so the counter stands still only once something has stopped the
    // routine.
    Routine CountFrames() {
        for (;;) {
            ++counter;
            co_yield nullptr;
        }
    }
    // The tag is taken by value because a coroutine copies its parameters into its frame. A
    // reference to a temporary string would dangle after the first yield.
    Routine Tagged(std::string tag) {
        CallLog::Record(tag + ".begin");
        co_yield nullptr;
        CallLog::Record(tag + ".end");
    }
};

class FakePhysics : public IPhysicsWorld {
public:
    void Simulate(float) override { CallLog::Record("physics"); }
};

// A hand-written enumerator: yields null twice.
class TwoFrames : public IEnumerator {
public:
    // Returns true, true, then false, and steps counts the calls, including the one that ends the
    // enumeration.
    bool MoveNext() override { return ++steps <= 2; }
    Box Current() const override { return Box(); }
    int steps = 0;
};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = Make("host")->AddComponent<Host>();
    }
    Ref<Host> host;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutineAndANullYieldWaitsOneFrameAfterUpdate) {
    // Gets the host's first frame out of the way, so the log below holds only an ordinary frame.
    Step();
    CallLog::Clear();
    host->StartCoroutine(host->Tagged("r"));
    EXPECT_EQ(CallLog::Take(), Calls{"r.begin"});
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Update", "r.end", "LateUpdate"}));
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameAtLeastThatLateInScaledTime) {
    Step();
    const double started = Time::timeAsDouble();
    // -1 stands for never resumed and makes the first check below fail if the wait does not end.
    double resumedAt = -1;
    double frameBefore = -1;
    auto wait = [](double* resumed, double* before) -> Routine {
        co_yield WaitForSeconds(1.0f);
        *resumed = Time::timeAsDouble();
        *before = *resumed - Time::deltaTime();
    };
    host->StartCoroutine(wait(&resumedAt, &frameBefore));
    StepSeconds(2.0);
    EXPECT_GE(resumedAt, started + 1.0 - 1e-9);
    EXPECT_LT(frameBefore, started + 1.0);
}

TEST_F(RoutineTest, AtTimeScaleZeroARealTimeWaitEndsAndAScaledOneDoesNot) {
    bool scaledDone = false, realDone = false;
    auto scaled = [](bool* done) -> Routine {
        co_yield WaitForSeconds(0.5f);
        *done = true;
    };
    auto real = [](bool* done) -> Routine {
        co_yield WaitForSecondsRealtime(0.5f);
        *done = true;
    };
    Time::set_timeScale(0.0f);
    host->StartCoroutine(scaled(&scaledDone));
    host->StartCoroutine(real(&realDone));
    StepSeconds(1.0);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_GT(Time::unscaledTime(), 0.9f);
    // The scaled wait has made no progress so far, so it still needs its full 0.5 seconds, and 0.6
    // are enough.
    Time::set_timeScale(1.0f);
    StepSeconds(0.6);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, ARealTimeWaitKeepsTheDeadlineItWasCreatedWith) {
    // The deadline is fixed here at 1.5 seconds after startup, not when a routine yields the
    // object.
    auto wait = std::make_shared<WaitForSecondsRealtime>(1.5f);
    std::vector<float> resumed;
    auto waiter = [](std::shared_ptr<IEnumerator> shared, std::vector<float>* at) -> Routine {
        co_yield Box(shared);
        at->push_back(Time::realtimeSinceStartup());
    };
    host->StartCoroutine(waiter(wait, &resumed));
    StepSeconds(0.5);
    host->StartCoroutine(waiter(wait, &resumed));  // the same object, yielded later
    // Brings the total to 2.0 seconds. Counted from its own yield at 0.5, the second wait would
    // end at 2.0 instead of 1.5.
    StepSeconds(1.5);
    ASSERT_EQ(resumed.size(), 2u);
    EXPECT_NEAR(resumed[0], 1.5f, 0.02f);
    EXPECT_NEAR(resumed[1], 1.5f, 0.02f);
    // Past its deadline the object lets a routine go on in the same step.
    bool after = false;
    // This closure is a temporary that dies with the statement, so the routine gets its data as
    // parameters, which its frame keeps, and not as captures.
    host->StartCoroutine([](std::shared_ptr<IEnumerator> shared, bool* done) -> Routine {
        co_yield Box(shared);
        *done = true;
    }(wait, &after));
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesOncePerStepAfterPhysicsWithFixedTime) {
    runtime().GetSystem<PhysicsSystem>().SetWorld(std::make_unique<FakePhysics>());
    std::vector<float> deltas;
    auto perStep = [](std::vector<float>* seen) -> Routine {
        for (;;) {
            co_yield WaitForFixedUpdate();
            CallLog::Record("routine");
            // Inside a fixed step deltaTime reads as the fixed step's length, not the frame's.
            seen->push_back(Time::deltaTime());
        }
    };
    host->StartCoroutine(perStep(&deltas));
    StepSeconds(0.5);
    int steps = 0;
    for (const auto& entry : CallLog::Entries()) steps += entry == "physics";
    // 0.5 seconds in steps of 0.02 make 25 steps, and the routine resumes once in each.
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(deltas.size(), 25u);
    EXPECT_EQ(deltas.front(), 0.02f);
    auto calls = CallLog::Take();
    auto firstPhysics = std::find(calls.begin(), calls.end(), "physics");
    // Without this stop a missing entry would make the next line read past the end of the list.
    ASSERT_NE(firstPhysics, calls.end());
    EXPECT_EQ(*(firstPhysics + 1), "routine");
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    struct Case {
        const char* what;
        void (*act)(const Ref<Host>&);
        bool keepsRunning;
    };
    const Case cases[] = {
        {"disabled", [](const Ref<Host>& h) { h->set_enabled(false); }, true},
        {"deactivated", [](const Ref<Host>& h) { h->gameObject()->SetActive(false); }, false},
        {"destroyed", [](const Ref<Host>& h) { Object::Destroy(h); }, false},
    };
    for (const auto& c : cases) {
        auto subject = Make(c.what)->AddComponent<Host>();
        auto keep = subject.Lock();  // the counter stays readable after destruction
        auto* raw = subject.Get();
        subject->StartCoroutine(subject->CountFrames());
        Step();
        c.act(subject);
        // Object::Destroy takes effect later in a frame, so one frame passes before the counter is
        // read as the baseline. After that, three frames must add exactly 3 or nothing.
        Step();
        const int after = raw->counter;
        Step(3);
        EXPECT_EQ(raw->counter, c.keepsRunning ? after + 3 : after) << c.what;
    }
}

TEST_F(RoutineTest, NestedRoutinesRunAtOnceAndTheParentResumesInTheStepTheChildEnds) {
    auto parent = [](Host* self) -> Routine {
        CallLog::Record("parent.begin");
        // Yielding a routine runs its first step at once and suspends the parent until the child
        // ends.
        co_yield self->Tagged("child");
        CallLog::Record("parent.after-child");
        // Started on its own, this routine does not hold up the parent. It ends in the next frame,
        // while the parent is still passing its two null yields.
        auto done = self->StartCoroutine(self->Tagged("quick"));
        co_yield nullptr;
        co_yield nullptr;
        CallLog::Record("parent.before-finished-handle");
        co_yield done;  // already finished: goes on in the same step
        CallLog::Record("parent.end");
    };
    Step();
    CallLog::Clear();
    host->StartCoroutine(parent(host.Get()));
    EXPECT_EQ(CallLog::Take(), (Calls{"parent.begin", "child.begin"}));
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Update", "child.end", "parent.after-child", "quick.begin", "LateUpdate"}));
    Step(2);
    EXPECT_EQ(CallLog::Take(), (Calls{"Update", "quick.end", "LateUpdate", "Update", "parent.before-finished-handle",
                                      "parent.end", "LateUpdate"}));
}

TEST_F(RoutineTest, HandWrittenEnumeratorsAndWaitUntilAreRoutinesToo) {
    auto frames = std::make_shared<TwoFrames>();
    std::weak_ptr<IEnumerator> watch = frames;
    host->StartCoroutine(frames);
    EXPECT_EQ(frames->steps, 1);
    // From here on only the engine holds the enumerator, so the weak pointer expires once the
    // engine lets go.
    frames.reset();
    // The start made the first MoveNext call; the first two of these frames make the second and
    // the third, which returns false.
    Step(3);
    EXPECT_TRUE(watch.expired()) << "the engine drops an ended enumerator";

    bool open = false, passed = false;
    auto gate = [](bool* flag, bool* through) -> Routine {
        // The condition is tested again as frames pass, through a pointer to the test's local, so
        // setting open is noticed in the next frame.
        co_yield WaitUntil([flag] { return *flag; });
        *through = true;
    };
    host->StartCoroutine(gate(&open, &passed));
    Step(2);
    EXPECT_FALSE(passed);
    open = true;
    Step();
    EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterLateUpdate) {
    auto late = []() -> Routine {
        co_yield WaitForEndOfFrame();
        CallLog::Record("end");
    };
    Step();
    CallLog::Clear();
    host->StartCoroutine(late());
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Update", "LateUpdate", "end"}));
}

TEST_F(RoutineTest, StopCoroutineAndAThrowingStepEndOnlyThatRoutine) {
    auto counting = host->StartCoroutine(host->CountFrames());
    auto throwing = []() -> Routine {
        co_yield nullptr;
        throw InvalidOperationError("in routine");
    };
    auto failed = host->StartCoroutine(throwing());
    Step(2);
    EXPECT_FALSE(failed->IsRunning());
    // The exception does not escape from Step. It ends its own routine and is recorded as one
    // error, while the counting routine carries on.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(counting->IsRunning());
    host->StopCoroutine(counting);
    const int stoppedAt = host->counter;
    Step(2);
    EXPECT_EQ(host->counter, stoppedAt);
    EXPECT_FALSE(counting->IsRunning());
}

TEST_F(RoutineTest, StartCoroutineOnAnInactiveObjectIsRefused) {
    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->StartCoroutine(host->CountFrames()), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    // The routine object was created as the argument, but its body does not run until it is
    // started, so the counter is untouched.
    EXPECT_EQ(host->counter, 0);
}

} // namespace
} // namespace engine::testing
