/*
 * Moves a player along the x axis and checks when the actor's tracker makes it the awareness
 * target, which commands that runs and when the player is forgotten. The fixture puts a recording
 * provider into the actor's command runner, so the tests read the commands back as text from the
 * shared CallLog. Taking the log also empties it, so each comparison covers what ran since the
 * last take or clear.
 */
#include <gtest/gtest.h>

#include "actors/awareness/TargetTracker.h"
#include "actors/runner/CommandRunner.h"
#include "engine/scene/Transform.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/events/GameEvents.h"
#include "framework/objects/KeyObjects.h"
#include "tests/actors/SensingFixture.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;
using engine::Vector3;

class TargetTrackerTest : public AwarenessTest {
protected:
    void SetUp() override {
        AwarenessTest::SetUp();
        Make("Keys")->AddComponent<KeyObjects>();
        player = At("Player", 20);
        tracker = actor->gameObject()->AddComponent<TargetTracker>();
        tracker->Range = 8;
        tracker->NoticeCommand = "alert";
        tracker->ForgetCommand = "calm";
        tracker->Sensor->TargetCandidate = true;
        auto handler = std::make_shared<RecordingHandler>(actor, engine::Ref<ActorPart>());
        actor->GetModule<CommandRunner>()->AddProvider(std::make_shared<RecordingProvider>(handler));
        // Whatever the new components log while they start is cleared, so a test begins with an
        // empty log.
        Step(2);
        CallLog::Clear();
    }

    void MovePlayer(float x) {
        player->transform()->set_position(Vector3(x, 0, 0));
        Step(3);
    }

    engine::Ref<engine::GameObject> player;
    engine::Ref<TargetTracker> tracker;
};

TEST_F(TargetTrackerTest, EnteringAndLeavingTheRangeRunEachCommandOnce) {
    MovePlayer(5);
    EXPECT_EQ(awareness->Target(), player);
    // With a range of 8, the move from 5 to 6 stays inside and the later one from 9 to 10 stays
    // outside, so neither may add a command.
    MovePlayer(6);
    MovePlayer(9);
    EXPECT_FALSE(awareness->Target());
    MovePlayer(10);
    EXPECT_EQ(CallLog::Take(), (Calls{"run alert", "run calm"}));
}

TEST_F(TargetTrackerTest, DisablingOrAChangeOfPlayerForgetsWithoutACommand) {
    MovePlayer(5);
    CallLog::Clear();
    // No step runs before the checks, so disabling has to forget the player at once.
    tracker->set_enabled(false);
    EXPECT_FALSE(tracker->IsNoticed);
    EXPECT_FALSE(awareness->IsKnown(player));
    MovePlayer(4);

    tracker->set_enabled(true);
    MovePlayer(5);
    // The log was last cleared before the disabling, so this also shows that no calm command ran.
    EXPECT_EQ(CallLog::Take(), (Calls{"run alert"}));
    auto other = At("Other", 30);
    // The tracker switches at once; the new player stands at 30, out of range, so no alert
    // follows.
    KeyObjects::SetPrimary(other);
    EXPECT_FALSE(awareness->IsKnown(player));
    EXPECT_EQ(tracker->TrackedObject, other);
    Step(3);
    EXPECT_TRUE(CallLog::Take().empty());

    // A destroyed tracker hears no more changes of player.
    engine::Object::DestroyImmediate(tracker);
    KeyObjects::SetPrimary(player);
    Step();
    EXPECT_FALSE(awareness->IsKnown(player));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TargetTrackerTest, ADepletedPlayerStopsBeingATargetFromTheNextStep) {
    tracker->DropTargetOnDepleted = true;
    auto playerActor = player->AddComponent<ActorRoot>();
    MovePlayer(5);
    ASSERT_EQ(awareness->Target(), player);
    // Another actor's depletion changes nothing.
    GameEvents::Bus().Publish(GameEvents::kHealthDepleted, engine::Box(actor), std::make_shared<ChangeEventArgs>(1, 0));
    EXPECT_FALSE(tracker->PlayerDepleted);
    GameEvents::Bus().Publish(GameEvents::kHealthDepleted, engine::Box(playerActor),
                              std::make_shared<ChangeEventArgs>(1, 0));
    EXPECT_TRUE(tracker->PlayerDepleted);
    // The event sets the flag at once, but the target is dropped in this step.
    Step();
    EXPECT_FALSE(awareness->Target());
    EXPECT_TRUE(awareness->IsKnown(player));
}

} // namespace
} // namespace skarvel::testing
