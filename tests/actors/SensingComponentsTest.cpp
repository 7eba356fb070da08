/*
 * Checks three sensing components on a live actor: one that runs a command when a target is about
 * to make contact, one that turns its object towards the secondary target, and one that tracks
 * tagged bodies nearby. Each fixture adds its component, steps the engine so that it settles, and
 * leaves the tests to place the targets. Results are read from the call log, the awareness or the
 * transform. Taking the log also empties it, so each check sees only the calls made since the one
 * before.
 */
#include <gtest/gtest.h>

#include <limits>

#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/sensing/LayerFilter.h"
#include "actors/sensing/ProximityWatcher.h"
#include "actors/sensing/TargetTurner.h"
#include "actors/sensing/VelocityPredictor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "framework/tags/Tags.h"
#include "tests/actors/SensingFixture.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

class VelocityPredictorTest : public SensingTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because it provides the actor and the awareness used
        // below.
        SensingTest::SetUp();
        // The "Hidden" case relies on this filter: its body is put on layer 4 and has to be passed
        // over.
        actor->GetModule<LayerFilter>()->IgnoreLayerNames = {"Water"};
        predictor = actor->gameObject()->AddComponent<VelocityPredictor>();
        // Each band gets a word of its own, so the log shows which band was chosen.
        predictor->AboveCommand = "above";
        predictor->RaisedCommand = "raised";
        predictor->LevelCommand = "level";
        predictor->BelowCommand = "below";
        Step(10);  // past the first tenth of a second, in which no command may run
        CallLog::Clear();
    }
    /// Makes the body the actor's target and lets a few steps pass.
    Calls Watch(const Ref<engine::GameObject>& target, int steps = 5) {
        awareness->Notice(target, Source(), false);
        Step(steps);
        return CallLog::Take();
    }
    Ref<VelocityPredictor> predictor;
};

TEST_F(VelocityPredictorTest, ApproachingTargetRunsItsBandOncePerTenthOfASecond) {
    // Closing at 10 units a second from 3 units: contact in well under half a second, level with the actor.
    EXPECT_EQ(Watch(Body("Ball", 3, 0, "", Vector3(-10, 0, 0))), (Calls{"run level Ball"}))
        << "evaluations 0.02 s apart run only the first command";
    // With the five steps before, this makes seven steps or 0.14 s: past one interval of 0.1 s but
    // short of a second, so exactly one more run is due.
    Step(2);
    EXPECT_EQ(CallLog::Take(), (Calls{"run level Ball"})) << "again once 0.1 s have passed";
}

TEST_F(VelocityPredictorTest, FarExcludedRecedingAndLateHighTargetsRunNothing) {
    struct Case {
        const char* name;
        float x, y;
        Vector3 velocity;
        int32_t layer;
    };
    predictor->AboveTime = 0.1f;  // a high target must be this close in time; the other bands would take it
    predictor->RaisedTime = 10.0f;
    predictor->BelowTime = 10.0f;
    // Each row is ruled out for its own reason: Far by distance, Hidden by layer, and the three
    // Away rows by moving off at 10 units a second. HighLate does approach, but 5 units at 10 a
    // second take about half a second, well over the 0.1 s allowed for a high target.
    for (const Case& c : {Case{"Far", 51, 0, Vector3(-10, 0, 0), 0}, Case{"Hidden", 3, 0, Vector3(-10, 0, 0), 4},
                          Case{"Away", 3, 0, Vector3(10, 0, 0), 0}, Case{"AwayHigh", 3, 6, Vector3(10, 0, 0), 0},
                          Case{"AwayLow", 3, -4, Vector3(10, 0, 0), 0}, Case{"HighLate", 5, 8, Vector3(-10, 0, 0), 0}}) {
        auto target = Body(c.name, c.x, c.y, "", c.velocity);
        target->set_layer(c.layer);
        EXPECT_TRUE(Watch(target).empty()) << c.name;
        // The body is forgotten and destroyed before the next row, so that an earlier target
        // cannot stand in for the one being tested.
        awareness->Forget(target, nullptr);
        engine::Object::DestroyImmediate(target);
        Step();
    }
}

class TargetTurnerTest : public SensingTest {
protected:
    void SetUp() override {
        SensingTest::SetUp();
        // The turner sits on a child object, so its rotation can be read and reset without
        // touching the actor's own.
        head = Make("Head", actor->gameObject());
        turner = head->AddComponent<TargetTurner>();
        Step(2);
    }
    void Secondary(float x, float y, float z) {
        auto target = At("Target", x, y);
        // At takes only x and y, so the depth is set here, before Notice makes the object known.
        target->transform()->set_position(Vector3(x, y, z));
        awareness->Notice(target, Source(false, true), false);
        Step();
    }
    Ref<engine::GameObject> head;
    Ref<TargetTurner> turner;
};

TEST_F(TargetTurnerTest, TurnsFreelyAtItsSpeedWithinItsAngle) {
    turner->MaxTurnSpeed = std::numeric_limits<float>::infinity();
    Secondary(0, 5, 0);
    // The target stands at (0, 5, 0), yet the expected direction has a z of -1: the turner aims
    // slightly off the target's plane and not straight up.
    const Quaternion facing = Quaternion::LookRotation(Vector3(0, 5, -1));
    EXPECT_LT(Quaternion::Angle(head->transform()->rotation(), facing), 0.1f) << "at once at +infinity";

    turner->MaxTurnSpeed = 500.0f;
    // Starting again from identity makes the angle after one step equal to the turn made in that
    // step: 500 degrees a second over 0.02 s is 10 degrees.
    head->transform()->set_rotation(Quaternion::identity());
    Step();
    EXPECT_NEAR(Quaternion::Angle(head->transform()->rotation(), Quaternion::identity()), 500.0f * 0.02f, 0.05f)
        << "500 degrees a second";

    turner->MaxTurnSpeed = std::numeric_limits<float>::infinity();
    turner->MaxAngle = 60.0f;
    awareness->Forget(awareness->SecondaryTarget(), nullptr);
    engine::Object::DestroyImmediate(awareness->SecondaryTarget());
    // This target lies roughly 135 degrees off forward, so the limit of 60 has to cut the turn
    // short. The negative x checked below shows that the turn stopped on the target's side.
    Secondary(-10, 0, -10);
    const Vector3 looks = head->transform()->forward();
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), looks), 60.0f, 0.05f) << "60 degrees off forward";
    EXPECT_LT(looks.x, 0.0f) << "towards the target";
}

TEST_F(TargetTurnerTest, AHeldLockFreezesItUntilFreed) {
    turner->MaxTurnSpeed = std::numeric_limits<float>::infinity();
    Secondary(0, 5, 0);
    const Quaternion before = head->transform()->rotation();
    auto locks = actor->GetModule<LockRegistry>();
    // The locks at positions 1 to 3 each hold the turner on their own; position 4 is used after
    // the loop to show that another lock does not.
    for (int position : {1, 2, 3}) {
        const std::string key(LockNames::At(position));
        locks->Request(std::string("test"), key, false);
        EXPECT_FALSE(turner->CanTurn) << key;
        // The target moves from above to the side while the lock is held, so a turner that ignored
        // the lock would show a large angle.
        awareness->SecondaryTarget()->transform()->set_position(Vector3(5, 0, 0));
        Step();
        EXPECT_LT(Quaternion::Angle(head->transform()->rotation(), before), 0.1f) << key;
        locks->Release(std::string("test"), key);
        EXPECT_TRUE(turner->CanTurn) << key;
        // No step runs between the release and this move back, so the head keeps its first facing
        // for the next key and for the last comparison.
        awareness->SecondaryTarget()->transform()->set_position(Vector3(0, 5, 0));
    }
    locks->Request(std::string("test"), std::string(LockNames::At(4)), false);
    awareness->SecondaryTarget()->transform()->set_position(Vector3(5, 0, 0));
    Step();
    EXPECT_GT(Quaternion::Angle(head->transform()->rotation(), before), 10.0f) << "other locks do not hold it";
}

class ProximityWatcherTest : public SensingTest {
protected:
    void SetUp() override {
        SensingTest::SetUp();
        watcher = actor->gameObject()->AddComponent<ProximityWatcher>();
        watcher->TagList = Tags::Crate;
        // A radius of 6 takes in the bodies placed 2 to 4 units away and leaves out the one later
        // moved to 20. The minimum speed of 1 separates resting bodies from those moving at 1.2 or
        // 2.
        watcher->Radius = 6.0f;
        watcher->MinSpeed = 1.0f;
        watcher->NoticeCommand = "seen";
        watcher->ForgetCommand = "gone";
        watcher->Sensor->TargetCandidate = true;
        Step(2);
        CallLog::Clear();
    }
    Ref<ProximityWatcher> watcher;
};

TEST_F(ProximityWatcherTest, TracksFastHitsAndForgetsThoseThatLeave) {
    // Slow and Fast have the same tag and the same distance of 3, so speed alone, 0 against 2,
    // decides which is tracked.
    Body("Slow", 3, 0, Tags::Crate);
    auto fast = Body("Fast", -3, 0, Tags::Crate, Vector3(0, 0, 2));
    Step(2);
    EXPECT_EQ(CallLog::Take(), (Calls{"run seen Fast"})) << "a new hit slower than MinSpeed is not tracked";
    EXPECT_TRUE(awareness->IsKnown(fast));
    fast->GetComponent<engine::Rigidbody>()->set_velocity(Vector3::zero());
    Step(3);
    EXPECT_TRUE(CallLog::Take().empty()) << "a tracked object is not dropped for being slow";
    fast->transform()->set_position(Vector3(-20, 0, 0));
    Step(2);
    EXPECT_EQ(CallLog::Take(), (Calls{"run gone Fast"}));
    EXPECT_FALSE(awareness->IsKnown(fast));
    EXPECT_TRUE(watcher->Tracked.empty());
}

TEST_F(ProximityWatcherTest, DisablingForgetsEverythingTracked) {
    auto a = Body("A", 2, 0, Tags::Crate, Vector3(0, 0, 2));
    auto b = Body("B", -4, 0, Tags::Crate, Vector3(0, 0, 2));
    Step(2);
    EXPECT_EQ(CallLog::Take(), (Calls{"run seen A", "run seen B"}));
    // No step follows, so disabling itself has to run the forget commands at once, in the order in
    // which the objects were noticed.
    watcher->set_enabled(false);
    EXPECT_EQ(CallLog::Take(), (Calls{"run gone A", "run gone B"}));
    EXPECT_TRUE(watcher->Tracked.empty());
    EXPECT_FALSE(awareness->IsKnown(a) || awareness->IsKnown(b));
}

TEST_F(ProximityWatcherTest, RepeatCommandRunsOncePerIntervalForOneObject) {
    watcher->RepeatCommand = "again";
    watcher->RepeatInterval = 1.0f;
    // Starts the interval now, so that the first repeat falls due a full second later.
    watcher->LastRepeatTime = engine::Time::time();
    // At 1.2 units a second both bodies drift about 2.7 units in z during the test. B, 4 units out
    // in x, ends about 4.8 from the origin, still within the radius of 6, so neither is forgotten
    // midway.
    Body("A", 2, 0, Tags::Crate, Vector3(0, 0, 1.2f));
    Body("B", -4, 0, Tags::Crate, Vector3(0, 0, 1.2f));
    Step(2);
    CallLog::Clear();
    Calls repeats;
    // 110 frames of 0.02 s make 2.2 s, in which the one-second interval ends twice. A repeat for
    // every tracked object would give four lines instead of two.
    for (int frame = 0; frame < 110; ++frame) {
        Step();
        for (const std::string& call : CallLog::Take())
            if (call.rfind("run again", 0) == 0) repeats.push_back(call);
    }
    EXPECT_EQ(repeats, (Calls{"run again A", "run again A"})) << "2.2 s: one object per interval";
}

} // namespace
} // namespace skarvel::testing
