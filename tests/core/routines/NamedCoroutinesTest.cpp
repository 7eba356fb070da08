/*
 * Runs coroutines under a name that belongs to an owner object and checks who holds the name as
 * routines are refused, replaced, stopped, finished or lose their owner. The sample routines write
 * to CallLog, and since Take also empties the log, an expected list covers just what ran since the
 * previous Take. Run already performs the first step, so the first entry appears before a frame is
 * stepped. Other tests check how yielded values are run inline and how many frames they cost.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/routines/NamedCoroutines.h"
#include "engine/lang/Enumerable.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Box;
using engine::testing::CallLog;
using engine::Routine;
using Calls = std::vector<std::string>;

class RoutineHost : public engine::MonoBehaviour {};

// Moves the routine into a shared object; the address of that object is what IsCurrent compares.
std::shared_ptr<engine::IEnumerator> Wrap(Routine routine) { return std::make_shared<Routine>(std::move(routine)); }

// Records tag.0, tag.1, ... one a frame, for ever.
Routine Ticker(std::string tag) {
    // The tag is held by value in the coroutine frame, so it outlives the call that created the
    // routine.
    for (int i = 0;; ++i) {
        CallLog::Record(tag + "." + std::to_string(i));
        co_yield nullptr;
    }
}

// Records its start, waits two frames, records its end.
Routine TwoFrames(std::string tag) {
    CallLog::Record(tag + ".start");
    co_yield nullptr;
    co_yield nullptr;
    CallLog::Record(tag + ".end");
}

// Built outside the coroutine body: GCC cannot keep an initializer list in a coroutine frame.
std::shared_ptr<engine::IEnumerable<Box>> TwoBoxes() { return engine::AsEnumerable(std::vector<Box>{Box(1), Box(2)}); }

class NamedCoroutinesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = Make("host")->AddComponent<RoutineHost>();
    }
    engine::Ref<RoutineHost> host;
};

TEST_F(NamedCoroutinesTest, ASecondStartOfARunningNameIsRefusedUnlessForced) {
    auto first = NamedCoroutines::Run(host, Wrap(Ticker("a")), "job", false);
    ASSERT_TRUE(first);
    EXPECT_EQ(NamedCoroutines::Run(host, Wrap(Ticker("b")), "job", false), nullptr);
    Step(2);
    // a.0 comes from Run itself and the two frames add a.1 and a.2. There is no b.0, so the
    // refused routine was not stepped even once.
    EXPECT_EQ(CallLog::Take(), (Calls{"a.0", "a.1", "a.2"}));

    auto second = NamedCoroutines::Run(host, Wrap(Ticker("c")), "job", true);
    EXPECT_TRUE(NamedCoroutines::IsRunning(host, "job"));
    EXPECT_TRUE(first->IsRunning()) << "the older routine ends only at its next resume";
    // In this frame the replaced routine is resumed once more and ends without recording a.3,
    // while the new one goes on from c.0 to c.1.
    Step();
    EXPECT_FALSE(first->IsRunning());
    EXPECT_TRUE(second->IsRunning());
    EXPECT_TRUE(NamedCoroutines::IsRunning(host, "job")) << "the old routine must not remove the new entry";
    EXPECT_EQ(CallLog::Take(), (Calls{"c.0", "c.1"}));
}

TEST_F(NamedCoroutinesTest, TheCallersRoutineIsCurrentUnderItsNameUntilTheNameIsTakenOver) {
    auto body = [](std::string key, const engine::IEnumerator* const* self, std::vector<bool>* seen) -> Routine {
        for (;;) {
            seen->push_back(NamedCoroutines::IsCurrent(key, *self));
            co_yield nullptr;
        }
    };
    const std::string key = NamedCoroutines::MakeKey(host, "job");
    // The routine's address exists only after Wrap, but its body needs it, so the body gets a
    // pointer to this variable. That works because the body does not start before the first step
    // in Run, by when self is set.
    const engine::IEnumerator* self = nullptr;
    std::vector<bool> seen;
    auto routine = Wrap(body(key, &self, &seen));
    self = routine.get();
    NamedCoroutines::Run(host, routine, "job", false);
    Step();
    EXPECT_EQ(seen, (std::vector<bool>{true, true})) << "asked from inside, at the first step and after a resume";

    NamedCoroutines::Run(host, Wrap(Ticker("b")), "job", true);
    // The name changes hands inside Run, before the old routine has been resumed or ended.
    EXPECT_FALSE(NamedCoroutines::IsCurrent(key, self));
    EXPECT_FALSE(NamedCoroutines::IsCurrent(key, nullptr));
    Step();
    EXPECT_EQ(seen.size(), 2u) << "the taken-over routine is not stepped again";
}

TEST_F(NamedCoroutinesTest, StopForgetsTheNameAndTheRoutineEndsAtItsNextStep) {
    auto routine = NamedCoroutines::Run(host, Wrap(Ticker("a")), "job", false);
    NamedCoroutines::Stop(host, "job");
    EXPECT_FALSE(NamedCoroutines::IsRunning(host, "job"));
    Step();
    EXPECT_FALSE(routine->IsRunning());
    // Stop removes the entry at once but leaves the routine object running; the next resume ends
    // it before a.1 is recorded, and the name can be taken again without force.
    EXPECT_EQ(CallLog::Take(), Calls{"a.0"});
    EXPECT_TRUE(NamedCoroutines::Run(host, Wrap(Ticker("b")), "job", false));
}

TEST_F(NamedCoroutinesTest, AConditionTurningFalseEndsTheRoutineBeforeItsNextElementAndFreesTheName) {
    bool go = true;
    auto routine = NamedCoroutines::Run(host, Wrap(Ticker("a")), [&go] { return go; }, "job", false);
    Step();
    // The condition is asked before the wrapped routine is moved, so this change keeps a.2 from
    // being recorded in the next frame.
    go = false;
    Step();
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_FALSE(NamedCoroutines::IsRunning(host, "job"));
    EXPECT_EQ(CallLog::Take(), (Calls{"a.0", "a.1"}));
}

TEST_F(NamedCoroutinesTest, NestedRoutinesRunInlineAndCostOnlyTheirOwnFrames) {
    auto outer = [](int* frames) -> Routine {
        const int started = engine::Time::frameCount();
        co_yield TwoFrames("n");
        *frames = engine::Time::frameCount() - started;
        CallLog::Record("outer.end");
    };
    int frames = -1;
    auto routine = NamedCoroutines::Run(host, Wrap(outer(&frames)));
    EXPECT_EQ(CallLog::Take(), Calls{"n.start"}) << "the nested routine starts in the frame of the yield";
    Step(2);
    EXPECT_EQ(CallLog::Take(), (Calls{"n.end", "outer.end"}));
    // n.start runs inside Run, n.end two frames later, and outer.end in that same frame. Entering
    // and leaving the nested routine adds nothing to its own two waits.
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(routine->IsRunning());
}

TEST_F(NamedCoroutinesTest, TwoRoutinesRunOneAfterTheOther) {
    auto routine = NamedCoroutines::Run(host, Wrap(TwoFrames("a")), Wrap(TwoFrames("b")));
    Step(2);
    // The second routine starts in the very frame in which the first ends, so the pair takes 2 + 2
    // frames with no gap between them.
    EXPECT_EQ(CallLog::Take(), (Calls{"a.start", "a.end", "b.start"}));
    Step(2);
    EXPECT_EQ(CallLog::Take(), Calls{"b.end"});
    EXPECT_FALSE(routine->IsRunning());
}

TEST_F(NamedCoroutinesTest, YieldedTextsSequencesAndCallbacksAreRunInline) {
    // Each character is one element handed to the engine, so one frame each.
    auto text = []() -> Routine {
        co_yield Box("abc");
        CallLog::Record("text.end");
    };
    auto routine = NamedCoroutines::Run(host, Wrap(text()));
    // Run hands over 'a' and the two frames hand over 'b' and 'c'; the third frame finds the text
    // used up and resumes the body.
    Step(2);
    EXPECT_TRUE(CallLog::Take().empty());
    Step();
    EXPECT_EQ(CallLog::Take(), Calls{"text.end"});

    auto callbacks = []() -> Routine {
        co_yield Box::FromValue(std::function<void()>([] { CallLog::Record("action"); }));
        co_yield TwoBoxes();
        CallLog::Record("sequence.end");
        co_yield Box::FromValue(std::function<Box()>([] { return Box(); }));
        CallLog::Record("function.end");
    };
    NamedCoroutines::Run(host, Wrap(callbacks()));
    EXPECT_EQ(CallLog::Take(), Calls{"action"}) << "an action costs no frame";
    // Box(1) was already handed over inside Run, right after the action. The first frame hands
    // over Box(2), the second ends the sequence, records its end and calls the function, whose
    // empty result then takes the third frame.
    Step(2);
    EXPECT_EQ(CallLog::Take(), Calls{"sequence.end"});
    Step();
    EXPECT_EQ(CallLog::Take(), Calls{"function.end"}) << "the function's null result waits one frame";
}

TEST_F(NamedCoroutinesTest, AnEntryOfARoutineStoppedByTheEngineRunsUntilTheRoutineObjectIsGone) {
    auto body = [](engine::Ref<RoutineHost> owner, bool* runningInside) -> Routine {
        co_yield nullptr;
        // Deactivating stops the routine at once, but its object lives until this step returns.
        owner->gameObject()->SetActive(false);
        *runningInside = NamedCoroutines::IsRunning(owner, "job");
        co_yield nullptr;
    };
    bool runningInside = false;
    NamedCoroutines::Run(host, Wrap(body(host, &runningInside)), "job", false);
    // The body asks from within its own step, while its object is still in use, and sees the name
    // as running. Once the step has returned the object is released and the same question gives
    // false.
    Step();
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(NamedCoroutines::IsRunning(host, "job"));

    // The engine's stop leaves the entry; the next prune drops it.
    host->gameObject()->SetActive(true);
    NamedCoroutines::Run(host, Wrap(Ticker("a")), "other", false);
    // The Ref now names a destroyed object. Asking through it must answer false and not throw,
    // although the ticker itself had not finished.
    engine::Object::DestroyImmediate(host);
    EXPECT_FALSE(NamedCoroutines::IsRunning(host, "other"));
}

TEST_F(NamedCoroutinesTest, WaitRoutinesEndAtTheFirstStepWhenAlreadySatisfied) {
    // These routines are moved by hand, without a host. The box is the element handed out while
    // the wait goes on, so a wait that is already satisfied ends without giving it out.
    auto until = NamedCoroutines::WaitUntil([] { return true; }, Box(5));
    EXPECT_FALSE(until->MoveNext());
    auto whileTrue = NamedCoroutines::WaitWhile([] { return true; }, Box(5));
    ASSERT_TRUE(whileTrue->MoveNext());
    EXPECT_EQ(whileTrue->Current(), Box(5));
    // The condition still holds here, so the false from the next MoveNext can come only from the
    // disposal.
    whileTrue->Dispose();
    EXPECT_FALSE(whileTrue->MoveNext()) << "a disposed routine does not resume";
    EXPECT_THROW(whileTrue->Reset(), engine::NotSupportedError);
}

TEST_F(NamedCoroutinesTest, KeysSeparateTheOwnerIdFromTheName) {
    const auto id = std::to_string(host->GetInstanceID());
    // Without the colon, owner 1 with name "23" and owner 12 with name "3" would share the key
    // "123".
    EXPECT_EQ(NamedCoroutines::MakeKey(host, "3x"), id + ":3x");
    EXPECT_THROW(NamedCoroutines::MakeKey(engine::Ref<engine::Object>(), "x"), engine::NullReferenceError);
    auto other = Make("other")->AddComponent<RoutineHost>();
    NamedCoroutines::Run(host, Wrap(Ticker("a")), "job", false);
    EXPECT_FALSE(NamedCoroutines::IsRunning(other, "job"));
}

TEST_F(NamedCoroutinesTest, ANullRoutineFailsItsFirstStep) {
    // The call itself does not throw: the failure is logged at the first step, the caller gets an
    // ended routine, and the name is free again.
    auto routine = NamedCoroutines::Run(host, nullptr, "job", false);
    ASSERT_TRUE(routine);
    EXPECT_FALSE(routine->IsRunning());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_FALSE(NamedCoroutines::IsRunning(host, "job"));
}

} // namespace
} // namespace skarvel
