/*
 * Drives the Tweens facade against a live host, frame by frame, on one shared lamp. A test usually
 * creates a tween through Fade or a group, steps the runtime, and then reads the lamp, the tween's
 * state and the value carried by its stopped event. Tweens::Configure comes first wherever a test
 * depends on the configured pool, ease or flags; without it the root reports unset values and
 * there is no pool. PhaseRecorder replaces a group to show when the host drops a driver, and the
 * two waiter components run waits as real coroutines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/time/Time.h"
#include "tests/tween/support/TweenRuntimeTest.h"
#include "tween/ease/Easing.h"

namespace skarvel {
namespace {

using engine::LogType;
using engine::Time;
using engine::Vector3;
using testing_targets::Lamp;

// A group stand-in that records the phases it is stepped in and reports no tweens in the fixed phase.
class PhaseRecorder final : public TweenSettingsBase<PhaseRecorder>, public ITweenDriver, public ITweenScheduler {
public:
    ITween& Settings() override { return *this; }
    engine::Type Type() const override { return engine::Type::Of<PhaseRecorder>(); }
    bool IsTweening(const engine::Box&, const std::optional<std::string>&) override { return false; }
    void Kill(const engine::Box&, const std::optional<std::string>&) override {}
    void Complete(const engine::Box&, const std::optional<std::string>&) override {}
    void Rewind(const engine::Box&, const std::optional<std::string>&) override {}
    ITweenScheduler& Scheduler() override { return *this; }
    void Reset() override {}
    void ResolveConflicts(ITweenItem&) override {}
    // False tells the host that nothing is left to step. The phase is recorded before the answer,
    // so the fixed phase still shows up in the list even though it ends the driver.
    bool Step(int32_t phase) override {
        phases.push_back(phase);
        return phase != TweenPhase::FixedStep;
    }
    // Counts instead of pooling, so a test can tell that the host released its hold exactly once.
    void Recycle() override { ++recycled; }

    std::vector<int32_t> phases;
    int recycled = 0;
};

class Waiter : public engine::MonoBehaviour {
public:
    // The wait is taken by value because the coroutine frame must own its copy; a reference could
    // dangle once the frame is suspended. The flag is set only when the routine is resumed after
    // the yielded wait.
    engine::Routine WaitFor(std::shared_ptr<engine::Coroutine> wait) {
        co_yield engine::Box(wait);
        done = true;
    }
    bool done = false;
};

class TweensTest : public TweenRuntimeTest {
protected:
    // Names only the end value, so the tween starts from whatever brightness the lamp has. Tests
    // that need a known start set the lamp first.
    std::shared_ptr<PropertyTween<Lamp, float>> Fade(float duration, float to) {
        return Tweens::To(lamp, "brightness", duration, to);
    }
};

// The reference is taken before Configure and read again after it, which shows that Configure
// fills in the existing root rather than replacing it.
TEST_F(TweensTest, RootDefaultsBeforeAndAfterConfigure) {
    ITween& root = *Tweens::Root();
    EXPECT_FALSE(root.Ease());
    EXPECT_EQ(root.UpdateFlags(), 0);
    EXPECT_EQ(root.ConflictFlags(), 0);
    EXPECT_EQ(root.PoolFlags(), 0);
    EXPECT_EQ(root.MinLogLevel(), 0);
    // NaN marks an unset duration. Configure leaves it unset, so a tween has to get its duration
    // from itself or its group.
    EXPECT_TRUE(std::isnan(root.Duration()));
    EXPECT_FALSE(Tweens::Pool());

    Tweens::Configure();
    EXPECT_TRUE(root.Ease() == Easing::QuadOut());
    EXPECT_EQ(root.UpdateFlags(), 0x12);
    EXPECT_EQ(root.ConflictFlags(), 0x46);
    EXPECT_EQ(root.PoolFlags(), 6);
    EXPECT_EQ(root.MinLogLevel(), 2);
    EXPECT_TRUE(std::isnan(root.Duration()));
    EXPECT_TRUE(Tweens::Pool());
}

// Each of the four calls with an empty target logs one warning, hence the count of 4. The tween
// staying Ready shows that an empty target does not mean "all targets".
TEST_F(TweensTest, NullTargetQueriesWarnAndDoNothing) {
    auto tween = Fade(1.0f, 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(engine::Box()));
    Tweens::Kill(engine::Box());
    Tweens::Complete(engine::Box());
    Tweens::Rewind(engine::Box());
    EXPECT_EQ(Lines(LogType::Warning).size(), 4u);
    EXPECT_EQ(tween->State(), TweenState::Ready);
    EXPECT_TRUE(Tweens::IsTweening(engine::Box(lamp)));
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(lamp), std::string("Brightness")));  // ordinal
    // A missing property name is treated more strictly than a missing target: no tween comes back,
    // and an error is logged instead of a warning.
    EXPECT_FALSE(Tweens::To(lamp, std::nullopt, 1.0f, 1.0f));
    EXPECT_EQ(Errors().size(), 1u);
}

// The recorder returns true for the frame phase and false for the fixed one, so the host removes
// it there. The late step then finds no driver: two phases are recorded, and the single hold from
// AddDriver is released, giving one recycle.
TEST_F(TweensTest, AGroupThatEndsInTheFixedPhaseIsNotSteppedLate) {
    auto host = Tweens::Host();
    auto recorder = std::make_shared<PhaseRecorder>();
    host->AddDriver(recorder);
    EXPECT_EQ(recorder->ActiveCount(), 1);
    host->StepAll(TweenPhase::PerFrame);
    host->StepAll(TweenPhase::FixedStep);
    host->StepAll(TweenPhase::Late);
    EXPECT_EQ(recorder->phases, (std::vector<int32_t>{TweenPhase::PerFrame, TweenPhase::FixedStep}));
    EXPECT_EQ(recorder->recycled, 1);
    EXPECT_EQ(host->DriverCount(), 0u);
}

TEST_F(TweensTest, OneBatchGroupsAndFinishedTweensGoBackToThePoolAndAreReused) {
    Tweens::Configure();
    auto group = Tweens::Create(lamp);
    group->SetDuration(0.05f).To("brightness", 1.0f);
    // A raw pointer remembers the identity without owning the group, so that it can be compared
    // after the shared pointer is dropped.
    auto* firstGroup = group.get();
    // Weak, so the test does not keep the tween alive itself; the later lock succeeds only while
    // something else, here the pool or its new user, owns it.
    std::weak_ptr<ITweenItem> firstTween;
    // The handler sits on the group, so its sender is the group and the tween has to be taken from
    // the event's source.
    group->OnStopped(TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs& e) {
        firstTween = std::dynamic_pointer_cast<ITweenItem>(
            static_cast<TweenNode*>(e.Source)->shared_from_this());
    }));
    // Gives up the test's own reference; the fade still has to run to its end and the group has to
    // reach the pool.
    group.reset();
    for (int i = 0; i < 10; ++i) Step();
    const auto& pool = *Tweens::Pool();
    EXPECT_EQ((pool.GroupCount<TweenGroup<std::shared_ptr<Lamp>>>()), 1u);
    EXPECT_EQ((pool.TweenCount<Lamp, float>()), 1u);
    EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);

    // A different lamp shows that the reused group is bound to its new target and keeps nothing of
    // the old one.
    auto again = Tweens::Create(std::make_shared<Lamp>());
    EXPECT_EQ(again.get(), firstGroup);
    EXPECT_TRUE(again->Data() != lamp);
    auto tween = Fade(1.0f, 2.0f);
    EXPECT_EQ(static_cast<ITweenItem*>(tween.get()), firstTween.lock().get());
    EXPECT_EQ(tween->State(), TweenState::Ready);

    // The default group left the host but never went to the pool.
    auto defaultGroup = Tweens::Host()->DefaultGroup();
    EXPECT_EQ((pool.GroupCount<TweenGroup<engine::Box>>()), 0u);
    // The default group has its own value, 2, where the configured root has 6, so it does not
    // inherit the root's pool flags.
    EXPECT_EQ(defaultGroup->PoolFlags(), 2);
}

// The tweens are returned in the order a, b, so they come out as b, a. The test keeps a and b
// alive, so the third tween cannot merely share an address with one of them. The Color tween is
// stored under its own type pair and does not disturb the float ones.
TEST_F(TweensTest, ThePoolHandsOutTheLastReturnedTweenOfItsTypePairFirst) {
    TweenPool pool;
    auto a = std::make_shared<PropertyTween<Lamp, float>>();
    auto b = std::make_shared<PropertyTween<Lamp, float>>();
    auto other = std::make_shared<PropertyTween<Lamp, engine::Color>>();
    // Gives the tween a state to lose, so that None after the return shows a reset and not just a
    // fresh object.
    a->Init(TweenMode::To, lamp, "brightness", 1, 0, 1, 0, nullptr);
    pool.ReturnTween(a);
    pool.ReturnTween(b);
    pool.ReturnTween(other);
    EXPECT_EQ(a->State(), TweenState::None);  // reset on return
    EXPECT_EQ((pool.GetTween<Lamp, float>()), b);
    EXPECT_EQ((pool.GetTween<Lamp, float>()), a);
    EXPECT_NE((pool.GetTween<Lamp, float>()), a);  // empty: a new one
    EXPECT_EQ((pool.GetTween<Lamp, engine::Color>()), other);
}

// The tween belongs to no group at first: IsTweening does not find it and a step leaves the lamp
// alone. The lamp is then lowered to 0.25 just before Add, and the lower bound checked afterwards
// is that newer value.
TEST_F(TweensTest, APoolTweenStartsFromTheCurrentValueOnlyOnceAGroupAddsIt) {
    lamp->brightness = 0.5f;
    auto tween = TweenPool::Tween(lamp, std::string("brightness"), 1.0f, 1.0f);
    ASSERT_TRUE(tween);
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(lamp)));
    Step();
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f) << "no group steps it";
    lamp->brightness = 0.25f;
    Tweens::Create(lamp)->Add(tween);
    Step();
    EXPECT_GE(lamp->brightness, 0.25f);
    EXPECT_LT(lamp->brightness, 1.0f);
    // Longer than the one-second duration, so the tween has ended whatever the frame length adds.
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);
}

// An older tween from 0 to 10 meets a newer one from 5 to 6 on the same property in another group.
// The newer tween's flags decide: 0x04 kills, 0x08 completes and 0x10 rewinds the older one, which
// reports 0x11, 0x12 or 0x14 as its stop value. With 0x40 only overlapping tweens are stopped;
// with 0x20 overlap does not matter.
TEST_F(TweensTest, ConflictsAcrossGroupsFollowTheNewerTweensFlags) {
    Tweens::Configure();
    Tweens::Root()->SetEase(nullptr);
    struct Case {
        const char* label;
        float olderDelay;
        int32_t newerFlags;
        int32_t stopValue;
        float brightnessAtStop;  // what the older tween left; -1: not checked
    };
    // In the second case the newer tween lasts one second and the older one waits five, so they
    // never overlap and nothing is stopped. The third case has the same older delay, but 0x20
    // ignores overlap and 0x01 claims at the beginning, before the newer tween's own delay has
    // passed.
    const Case cases[] = {
        {"kill when overlapping", 0.0f, 0x46, 0x11, -1},
        {"no overlap, no kill", 5.0f, 0x46, 0, -1},
        {"claim at begin kills always", 5.0f, 0x25, 0x11, -1},
        {"complete", 0.0f, 0x28, 0x12, 10.0f},
        {"rewind", 0.0f, 0x30, 0x14, 0.0f},
    };
    for (const Case& c : cases) {
        lamp->brightness = 0.0f;
        // Zero doubles as "no stopped event arrived", which is what the case without overlap
        // expects.
        int32_t stopValue = 0;
        float brightnessAtStop = -1;
        auto older = Tweens::Create();
        auto olderTween = TweenFactory::FromTo<Lamp, float>(lamp, "brightness", 1.0f, 0.0f, 10.0f);
        // The brightness is read inside the event because the newer tween writes the same property
        // afterwards: complete leaves the older end, 10, and rewind its start, 0.
        olderTween->SetDelay(c.olderDelay).OnStopped(
            TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs& e) {
                stopValue = e.Value;
                brightnessAtStop = lamp->brightness;
            }));
        older->Add(olderTween);
        // Lets the undelayed older tween move away from 0, so that a rewind has something to undo.
        Step(3);
        auto newer = Tweens::Create();
        auto newerTween = TweenFactory::FromTo<Lamp, float>(lamp, "brightness", 1.0f, 5.0f, 6.0f);
        // Only flags with the 0x01 bit, such as 0x25, get a delay; it shows that the claim does
        // not wait for the delay to end.
        newerTween->SetConflictFlags(c.newerFlags).SetDelay(c.newerFlags & 0x01 ? 1.0f : 0.0f);
        newer->Add(newerTween);
        Step();

        // A stopped tween may already be back in the pool; the stop value tells what happened.
        if (c.stopValue == 0) {
            EXPECT_EQ(olderTween->State(), TweenState::Started) << c.label;
        }
        EXPECT_EQ(stopValue, c.stopValue) << c.label;
        if (c.brightnessAtStop >= 0) {
            EXPECT_FLOAT_EQ(brightnessAtStop, c.brightnessAtStop) << c.label;
        }
        // Clears both tweens before the next case. It must happen inside the loop body, because
        // the older tween's handler refers to locals of this iteration.
        Tweens::Kill(engine::Box(lamp));
        Step();
    }
    // A tween never gives way to itself.
    int32_t aloneStop = 0;
    // With 0x25 a tween stops others on its property unconditionally, so it would be its own first
    // victim if it were not skipped. Stop value 8 is the ordinary end of a tween.
    Fade(0.1f, 3.0f)->SetConflictFlags(0x25).OnStopped(
        TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs& e) { aloneStop = e.Value; }));
    Step(20);
    EXPECT_FLOAT_EQ(lamp->brightness, 3.0f);
    EXPECT_EQ(aloneStop, 8);
}

TEST_F(TweensTest, WaitHoldsAFinishedTweenUntilItsRoutineSeesTheEnd) {
    Tweens::Configure();
    auto loose = TweenFactory::To<Lamp, float>(lamp, "brightness", 1.0f, 1.0f);
    EXPECT_FALSE(loose->Wait());  // in no group, so without a host
    EXPECT_EQ(Errors().size(), 1u);

    auto waiter = Make("waiter")->AddComponent<Waiter>();
    auto tween = Fade(0.1f, 1.0f);
    int32_t holdersAtStop = 0;
    // The count is read during the event, the moment when both holds still exist; afterwards the
    // tween is released and reset.
    tween->OnStopped(TweenEventHandler::FromFunction(
        [&](ITween& sender, const TweenEventArgs&) { holdersAtStop = sender.ActiveCount(); }));
    waiter->StartCoroutine(waiter->WaitFor(tween->Wait()));
    // At most 60 frames, so a wait that never ends fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 60 && !waiter->done; ++i) Step();
    EXPECT_TRUE(waiter->done);
    EXPECT_EQ(holdersAtStop, 2);  // its group and the routine
    // Released by the routine after it saw the end, and so pooled.
    EXPECT_EQ((Tweens::Pool()->TweenCount<Lamp, float>()), 1u);
    EXPECT_EQ(tween->State(), TweenState::None);

    // Without a duration there is nothing to wait for. Once both are set, the wait covers delay
    // and duration: 0.5 + 2.0 = 2.5 seconds.
    auto settings = Tweens::NewSettings();
    EXPECT_FALSE(settings->WaitForCompletion());
    settings->SetDuration(2.0f).SetDelay(0.5f);
    EXPECT_FLOAT_EQ(settings->WaitForCompletion()->seconds, 2.5f);
}

class CompletionWaiter : public engine::MonoBehaviour {
public:
    engine::Routine WaitFor(std::shared_ptr<TweenCompletionWait> wait) {
        // Cast first, so that the box is given an IEnumerator pointer and not one of the concrete
        // wait type.
        co_yield engine::Box(std::static_pointer_cast<engine::IEnumerator>(wait));
        doneAt = Time::time();
    }
    // Negative means the wait has not ended; the loop and the assertion below rely on it.
    float doneAt = -1.0f;
};

TEST_F(TweensTest, WaitForCompletionEndsWithTheTweenWhateverStopsIt) {
    Tweens::Configure();
    struct Case {
        const char* name;
        void (*stop)(const std::shared_ptr<Lamp>&);
        float stopAt;  // seconds after the start; the tween itself runs 2 s
        float endsBy;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. An early stop at
    // 0.5 s must end the wait by 0.6 s, and the tween left alone has 0.2 s of slack after its 2 s.
    const Case cases[] = {
        {"kill", [](const std::shared_ptr<Lamp>& lamp) { Tweens::Kill(engine::Box(lamp)); }, 0.5f, 0.6f},
        {"complete", [](const std::shared_ptr<Lamp>& lamp) { Tweens::Complete(engine::Box(lamp)); }, 0.5f, 0.6f},
        {"rewind", [](const std::shared_ptr<Lamp>& lamp) { Tweens::Rewind(engine::Box(lamp)); }, 0.5f, 0.6f},
        {"runs out", nullptr, 0.0f, 2.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lamp->brightness = 0.0f;
        auto tween = Fade(2.0f, 1.0f);
        auto waiter = Make(c.name)->AddComponent<CompletionWaiter>();
        const float start = Time::time();
        // A local copy, because the case is const; clearing it after use makes the stop happen
        // once.
        auto stop = c.stop;
        waiter->StartCoroutine(waiter->WaitFor(tween->WaitForCompletion()));
        // The three-second limit exceeds the longest case, so only a wait that never ends reaches
        // it.
        while (waiter->doneAt < 0.0f && Time::time() - start < 3.0f) {
            Step();
            if (stop && Time::time() - start >= c.stopAt) {
                stop(lamp);
                stop = nullptr;
            }
        }
        ASSERT_GE(waiter->doneAt, 0.0f);
        EXPECT_LE(waiter->doneAt - start, c.endsBy);
        // Completing is the early stop that must leave the lamp at the tween's end value.
        if (std::string(c.name) == "complete") {
            EXPECT_FLOAT_EQ(lamp->brightness, 1.0f);
        }
    }
    // A stopped tween ends the wait at once, without holding it.
    auto tween = Fade(0.1f, 1.0f);
    Tweens::Kill(engine::Box(lamp));
    // Taken after the kill, so any hold added by the wait itself would show as a difference.
    const int32_t holders = tween->ActiveCount();
    auto wait = tween->WaitForCompletion();
    EXPECT_FALSE(wait->MoveNext());
    EXPECT_EQ(tween->ActiveCount(), holders);
}

TEST_F(TweensTest, ADestroyedHostIsReplaced) {
    auto first = Tweens::Host();
    // A hidden root object of the persistent scene.
    EXPECT_FALSE(first->transform()->parent());
    EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(first->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
    // Destroys at once, so the very next Host call already has to build a replacement.
    engine::Object::DestroyImmediate(first->gameObject());
    auto second = Tweens::Host();
    EXPECT_TRUE(second);
    EXPECT_FALSE(ReferenceEquals(first, second));
    auto tween = Fade(0.1f, 1.0f);
    Step(20);
    EXPECT_EQ(tween->State(), TweenState::Stopped);
}

TEST_F(TweensTest, APositionTweenInASteppedSceneReachesItsEndOnce) {
    Tweens::Configure();
    auto cube = Make("cube");
    cube->transform()->set_position(Vector3(1, 2, 3));
    // A list and not a single value, so a second stopped event would be noticed.
    std::vector<int32_t> stops;
    auto tween = Tweens::To(cube->transform(), "position", 1.0f, Vector3(4, 6, 3));
    ASSERT_TRUE(tween);
    tween->OnStopped(TweenEventHandler::FromFunction([&](ITween&, const TweenEventArgs& e) { stops.push_back(e.Value); }));
    Step();
    const Vector3 early = cube->transform()->position();
    EXPECT_GT(early.x, 1.0f);
    // QuadOut: ahead of linear progress.
    EXPECT_GT((early.x - 1.0f) / 3.0f, tween->CurrentTime() - tween->StartTime());
    StepSeconds(1.2);
    EXPECT_EQ(cube->transform()->position(), Vector3(4, 6, 3));
    EXPECT_EQ(stops, std::vector<int32_t>{8});
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(cube->transform())));
}

} // namespace
} // namespace skarvel
