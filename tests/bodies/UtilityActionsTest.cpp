/*
 * Drives small utility actions by commands and checks what they pass on: a source that hands a
 * value to a follow-up command, a joint connector, and a pair that sends and hears global events.
 * A Recorder under the actor is the end point of the value and event paths; it completes at once
 * and keeps the arguments, so tests can see what came through and how often. Paths are wired by
 * name, with the source's EndCommand and the listener's Command both set to "record". Actions
 * added inside a test get a Step before their first command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/joints/JointConnectionModule.h"
#include "actions/relays/CommandOnStart.h"
#include "actors/root/ActorRoot.h"
#include "bodies/utility/ArgumentSourceAction.h"
#include "bodies/utility/BroadcastEventAction.h"
#include "bodies/utility/ConnectJointAction.h"
#include "bodies/utility/GlobalEventCommand.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/GameEvents.h"
#include "tests/audio/LogCapture.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;

/// Records the arguments of each command it answers.
class Recorder : public ActorAction {
public:
    Recorder() { set_Name("record"); }
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        // A request without arguments is kept as an empty list, so the number of entries equals
        // the number of commands answered.
        Heard.push_back(request->Args() ? *request->Args() : std::vector<Box>{});
        Complete(request);
    }
    std::vector<std::vector<Box>> Heard;
};

class UtilityTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A frame lasts as long as one physics step, so the two advance together.
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
        actor = Make("Crab")->AddComponent<ActorRoot>();
        actor->gameObject()->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        recorder = Make("Recorder", actor->gameObject())->AddComponent<Recorder>();
        source = Make("Source", actor->gameObject())->AddComponent<ArgumentSourceAction>();
        source->set_Name("source");
        source->EndCommand = "record";
        Step();
    }
    // Clears the recorder first, so what it holds afterwards comes from this run alone, and steps
    // once before handing back the request for its state to be checked.
    std::shared_ptr<Request> RunSource() {
        recorder->Heard.clear();
        auto request = actor->RunCommand("source");
        Step();
        return request;
    }
    Ref<ActorRoot> actor;
    Ref<Recorder> recorder;
    Ref<ArgumentSourceAction> source;
};

TEST_F(UtilityTest, TheArgumentSourceHandsItsValueOnOrCancels) {
    actor->transform()->set_eulerAngles({0, 180, 0});
    // In this mode the vector is turned by the actor's rotation: (1, 0, 0) under a yaw of 180
    // degrees comes out as (-1, 0, 0), within rounding.
    source->Mode = 3;
    source->Vector = {1, 0, 0};
    ASSERT_EQ(RunSource()->State(), Request::Succeeded);
    ASSERT_EQ(recorder->Heard.size(), 1u);
    const Vector3 local = recorder->Heard[0][0].As<Vector3>();
    EXPECT_NEAR(local.x, -1.0f, 1e-5f);

    // A joint fixed to the world has no connected body.
    actor->gameObject()->AddComponent<engine::FixedJoint>();
    // This mode needs the body at the other end of the joint. With none there the request fails
    // and the end command is not sent at all.
    source->Mode = 4;
    EXPECT_EQ(RunSource()->State(), Request::Failed);
    EXPECT_TRUE(recorder->Heard.empty());
}

TEST_F(UtilityTest, ASpawnedActorRunsTheInitialText) {
    auto prefab = Make("Minion");
    prefab->AddComponent<ActorRoot>();
    source->Mode = 0;
    source->Prefab = prefab;
    source->InitialText = "wave";
    ASSERT_EQ(RunSource()->State(), Request::Succeeded);
    // The spawned object travels as the first argument of the end command, which is how the test
    // gets hold of it.
    const auto spawned = recorder->Heard.at(0).at(0).As<Ref<engine::GameObject>>();
    ASSERT_TRUE(spawned);
    const auto onStart = spawned->GetComponent<CommandOnStart>();
    ASSERT_TRUE(onStart);
    EXPECT_EQ(onStart->Command, "wave");
    // The start command is put on the copy alone; on the prefab it would carry over to later
    // copies.
    EXPECT_FALSE(prefab->GetComponent<CommandOnStart>());
}

TEST_F(UtilityTest, ConnectingTwiceRetargetsOneJointAndAJoinedTargetAddsNone) {
    auto connect = Make("Connect", actor->gameObject())->AddComponent<ConnectJointAction>();
    connect->set_Name("tie");
    auto first = Make("First");
    first->AddComponent<engine::Rigidbody>();
    auto second = Make("Second");
    second->AddComponent<engine::Rigidbody>();
    Step();
    actor->RunCommand("tie", std::vector<Box>{Box(first)});
    // Both runs use the same key, so the second finds the first one's joint and points it at the
    // new body instead of adding another.
    actor->RunCommand("tie", std::vector<Box>{Box(second)});
    const auto joints = actor->gameObject()->GetComponents<engine::ConfigurableJoint>();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0]->connectedBody(), second->GetComponent<engine::Rigidbody>());

    // A target already jointed to the actor.
    auto third = Make("Third");
    third->AddComponent<engine::Rigidbody>();
    third->AddComponent<engine::FixedJoint>()->set_connectedBody(actor->GetComponent<engine::Rigidbody>());
    // A fresh key rules out reuse of the first joint, so the count can stay at 1 only because the
    // target's own joint already links the two.
    connect->Key = "other";
    actor->RunCommand("tie", std::vector<Box>{Box(third)});
    EXPECT_EQ(actor->gameObject()->GetComponents<engine::ConfigurableJoint>().size(), 1u);
}

TEST_F(UtilityTest, GameEventsRelayToCommandsFromTheirSourceOnly) {
    auto other = Make("Other")->AddComponent<ActorRoot>();
    auto listener = actor->gameObject()->AddComponent<GlobalEventCommand>();
    listener->EventId = 301;
    // The listener sits on one actor but accepts events sent by the other one's object only.
    listener->Source = other->gameObject();
    listener->Command = "record";
    auto broadcast = Make("Broadcast", other->gameObject())->AddComponent<BroadcastEventAction>();
    broadcast->set_Name("announce");
    broadcast->EventId = 301;
    Step();
    // Published with the listening actor as sender, which is not the listener's Source, so nothing
    // may be recorded.
    GameEvents::Bus().Publish(GameEvents::kLevelFinished, Box(actor), std::make_shared<engine::EventArgs>());
    EXPECT_TRUE(recorder->Heard.empty());
    other->RunCommand("announce");
    // No step lies between, so the event reaches the recorder while the announcing command is
    // still running.
    EXPECT_EQ(recorder->Heard.size(), 1u);
}

TEST_F(UtilityTest, AnUnknownEventIdIsLoggedAndNeitherPublishesNorSubscribes) {
    // Captures from level Error up. Two entries are expected for the two components that carry the
    // unknown id.
    LogCapture log(LogLevel::Error);
    auto broadcast = Make("Broadcast", actor->gameObject())->AddComponent<BroadcastEventAction>();
    broadcast->set_Name("announce");
    broadcast->EventId = 9999;
    auto listener = actor->gameObject()->AddComponent<GlobalEventCommand>();
    listener->EventId = 9999;
    listener->Command = "record";
    Step();
    EXPECT_EQ(actor->RunCommand("announce")->State(), Request::Failed);
    EXPECT_EQ(log.Entries().size(), 2u);
}

} // namespace
} // namespace skarvel::testing
