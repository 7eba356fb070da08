/*
 * Drives the relay actions, which issue further command words, and checks which words come out and
 * in what order. LogAction stands at the receiving end: each listener writes its own word into one
 * log shared by all instances and completes at once. RelayTest puts listeners and the relay under
 * test on one actor, and Issue clears the log, runs a command and returns what ran during that
 * call. Where commands come later, on fixed steps, the tests read a listener's Heard list instead.
 * A test sets up its components and fields first, then calls Step before it issues the command.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actions/ActionTexts.h"
#include "actions/relays/CommandOnStart.h"
#include "actions/relays/DirectionBranchAction.h"
#include "actions/relays/ObstacleBranchAction.h"
#include "actors/sensing/LayerFilter.h"
#include "actions/relays/RandomCommandAction.h"
#include "actions/relays/RelayCommandAction.h"
#include "actions/relays/RepeatCommandAction.h"
#include "actions/relays/TargetRangeBranchAction.h"
#include "actions/targets/TargetRequest.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/TagListSource.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {

/// Notes its word in a shared log when it runs, then completes.
class LogAction : public ActorAction {
public:
    // One static list serves every LogAction, so the order between different listeners can be
    // compared. It outlives a single test, which is why SetUp clears it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // Kept per instance and holding the requests themselves, so their arguments can be read after
    // the command has ended. Issue does not clear it; a test that counts calls must do so.
    std::vector<std::shared_ptr<Request>> Heard;
    // Completes inside the call, so a relay that issues several words gets each listener's entry
    // before it issues the next.
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        Log().push_back(Name());
        Heard.push_back(request);
        Complete(request);
    }
};

namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;

class RelayTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        LogAction::Log().clear();
        actor = MakeActor("Eel");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        // Without this, gravity would change the velocity that the direction test sets by hand.
        body->set_useGravity(false);
        Step();
    }
    /// An action under word that logs when it runs; named before it registers.
    Ref<LogAction> Listener(const std::string& word) {
        return AddNamedAction<LogAction>(actor->gameObject(), word);
    }
    template <class T>
    Ref<T> Relay(const std::string& word) {
        auto action = AddAction<T>(actor->gameObject(), word);
        action->set_Name(word);
        return action;
    }
    /// Runs word on the actor and returns the log of what ran.
    std::vector<std::string> Issue(const std::string& text, CommandArguments args = std::vector<Box>{}) {
        // Cleared before the command so the result holds this run alone. What a later step issues
        // is missing from the returned copy, though it still reaches Log().
        LogAction::Log().clear();
        // Kept for tests that go on to cancel the request or read its state.
        last = actor->RunCommand(text, std::move(args));
        return LogAction::Log();
    }
    using Log = std::vector<std::string>;

    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
    std::shared_ptr<Request> last;
};

// The limit of 45 degrees is measured from straight up. Velocity (1, 5) leans atan(1/5), about 11
// degrees, and is within; (5, 1) leans about 79 degrees and is not. A zero velocity has no
// direction and counts as 90, so it also takes the other command.
TEST_F(RelayTest, DirectionBranchComparesTheAngleOfTwoSources) {
    Listener("within");
    Listener("other");
    auto branch = Relay<DirectionBranchAction>("branch");
    branch->SourceA = DirectionSource::Up;
    branch->SourceB = DirectionSource::Velocity;
    branch->AngleLimit = 45.0f;
    branch->WithinCommand = "within";
    branch->OtherCommand = "other";
    Step();
    body->set_velocity({1, 5, 0});
    EXPECT_EQ(Issue("branch"), Log{"within"});
    body->set_velocity({});
    EXPECT_EQ(Issue("branch"), Log{"other"}) << "a vector at rest stands at 90 degrees";
    body->set_velocity({5, 1, 0});
    EXPECT_EQ(Issue("branch"), Log{"other"});
}

// A plain command weighs 1, so the total width is 2 + 0 + 1 + 1 = 4. Of 4000 draws, heavy should
// get 2/4, or 2000, and light and plain 1/4 each, or 1000. The tolerances are more than three
// standard deviations (about 32 and 27) wide.
TEST_F(RelayTest, RandomCommandFollowsTheWeights) {
    for (const char* word : {"heavy", "light", "plain", "never"}) Listener(word);
    auto random = Relay<RandomCommandAction>("random");
    random->WeightedCommands = {{2.0f, "heavy"}, {0.0f, "never"}, {1.0f, "light"}};
    random->Commands = {"plain"};
    Step();
    // A fixed seed makes the draws, and so the counts, the same on each run.
    engine::Random::InitState(7);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[Issue("random").at(0)];
    EXPECT_NEAR(counts["heavy"], 2000, 120);
    EXPECT_NEAR(counts["light"], 1000, 100);
    EXPECT_NEAR(counts["plain"], 1000, 100);
    EXPECT_EQ(counts["never"], 0);

    // The top of the range goes to the last entry of the walk that has width.
    const struct {
        std::vector<WeightedCommand> weighted;
        std::vector<std::string> plain;
        // A position along the summed weights, not a fraction: with weights 2, 1 and one plain
        // command it runs from 0 to 4.
        float r;
        const char* picked;
    } picks[] = {
        {{{2, "a"}, {1, "b"}}, {"c"}, 4, "c"},
        {{{2, "a"}, {1, "b"}, {0, "z"}}, {}, 3, "b"},
        {{{2, "a"}, {1, "b"}}, {}, 2, "b"},
        {{{0, "z"}}, {"c"}, 0, "c"},
    };
    // The walk takes the weighted entries first, then the plain ones. With widths 2 and 1, r = 2
    // lies on the border between a and b and goes to b. An entry of weight 0 is passed over at
    // both ends: r = 3 stays with b instead of z, and r = 0 skips z for c.
    for (const auto& p : picks) {
        random->WeightedCommands = p.weighted;
        random->Commands = p.plain;
        const std::string* picked = random->Pick(p.r);
        ASSERT_TRUE(picked) << p.picked;
        EXPECT_EQ(*picked, p.picked);
    }
    // With nothing to choose from, no request is made at all, rather than one that fails later.
    random->WeightedCommands.clear();
    random->Commands.clear();
    EXPECT_FALSE(random->CreateRequest("random", nullptr, std::vector<Box>{}));
}

// The probe starts at Offset from the actor and its Direction turns with the facing. The same {1,
// 0, 0} therefore misses the wall at x = -3 while the actor faces right and hits it after the turn
// to 270 degrees.
TEST_F(RelayTest, ObstacleBranchProbesInFacingSpace) {
    Listener("hit");
    Listener("miss");
    auto wall = Make("Wall")->AddComponent<engine::BoxCollider>();
    wall->transform()->set_position({-3, 1, 0});
    auto floor = Make("Floor")->AddComponent<engine::BoxCollider>();
    floor->set_size({20, 1, 1});
    floor->transform()->set_position({0, -1.5f, 0});
    // The colliders were placed through their transforms; the sync brings the physics scene up to
    // date before the probe queries it.
    engine::Physics::SyncTransforms();
    auto branch = Relay<ObstacleBranchAction>("look");
    branch->Offset = {0, 1, 0};
    branch->Direction = {1, 0, 0};
    branch->Distance = 5;
    branch->HitCommand = "hit";
    branch->MissCommand = "miss";
    Step();
    EXPECT_EQ(Issue("look"), Log{"miss"}) << "facing right the wall is behind";
    actor->transform()->set_eulerAngles({0, 270, 0});
    EXPECT_EQ(Issue("look"), Log{"hit"});

    branch->Offset = {};
    branch->Direction = {0, -1, 0};
    // The floor's top is at -1.5 + 0.5 = -1, well within the distance of 5, so the ray does reach
    // it. The surface's angle lies outside 30 to 150, and that turns the hit into a miss.
    branch->SurfaceAngle = std::make_shared<FloatRange>(30.0f, 150.0f);
    EXPECT_EQ(Issue("look"), Log{"miss"}) << "a floor is no obstacle";

    // With a tag the tagged hit nearest by |x| decides.
    auto near = Make("Near")->AddComponent<engine::BoxCollider>();
    near->transform()->set_position({-2, 0, 0});
    // Tilted by 45 degrees, this face falls outside the range of 80 to 100 set below. If the
    // nearer, untagged box decided, the result would be a miss.
    near->transform()->set_eulerAngles({0, 0, 45});
    auto far = Make("Far")->AddComponent<engine::BoxCollider>();
    far->transform()->set_position({-4, 0, 0});
    far->gameObject()->AddComponent<TagListSource>()->Tags = {"Rock"};
    engine::Physics::SyncTransforms();
    branch->Direction = {1, 0, 0};
    branch->Tag = "Rock";
    branch->SurfaceAngle = std::make_shared<FloatRange>(80.0f, 100.0f);
    EXPECT_EQ(Issue("look"), Log{"hit"}) << "the untagged slope in front is passed over";

    // Layers the sensing mask leaves out are no obstacle.
    auto filter = actor->GetModule<LayerFilter>();
    filter->IgnoreLayerNames = {"Water"};
    // The mask is kept once computed; resetting the flag makes the next probe take in the changed
    // layer names.
    filter->SensingMaskComputed = false;
    branch->Tag.clear();
    // The full range of angles and the empty tag rule nothing out, so from here on the layer alone
    // decides.
    branch->SurfaceAngle = std::make_shared<FloatRange>(0.0f, 180.0f);
    for (const auto& collider : {wall, floor, near, far}) collider->gameObject()->set_layer(4);
    EXPECT_EQ(Issue("look"), Log{"miss"}) << "every body is on the ignored layer";
    far->gameObject()->set_layer(31);
    EXPECT_EQ(Issue("look"), Log{"miss"}) << "nor is layer 31 sensed";
    far->gameObject()->set_layer(0);
    // Nothing but the layer changed since the two misses, which shows that the box was in reach
    // all along.
    EXPECT_EQ(Issue("look"), Log{"hit"});
}

TEST_F(RelayTest, RelayIssuesEveryCommandBeforeItsOwnEnd) {
    Listener("a");
    Listener("b");
    Listener("done");
    auto relay = Relay<RelayCommandAction>("both");
    // The empty entry must be skipped without ending the run: b still follows a, and the end
    // command comes after both.
    relay->Commands = {"a", "", "b"};
    relay->EndCommand = "done";
    Step();
    EXPECT_EQ(Issue("both"), (Log{"a", "b", "done"}));
}

// In these steps the second value is the vector passed as the first argument, the third selects
// the mirroring, and the last is how many seconds the command keeps being issued. With 0 seconds a
// step issues its command once.
TEST_F(RelayTest, RepeatIssuesItsStepsOnFixedSteps) {
    auto nudge = Listener("nudge");
    auto repeat = Relay<RepeatCommandAction>("script");
    Step();
    const auto issued = [&](std::vector<RepeatStep> steps, double seconds) {
        repeat->Steps = std::move(steps);
        // Issue empties just the shared log, so the listener's own list has to be cleared here for
        // the count to start at zero.
        nudge->Heard.clear();
        Issue("script");
        StepSeconds(seconds);
        return static_cast<int>(nudge->Heard.size());
    };
    EXPECT_EQ(issued({{"nudge", {}, 0, 0, 0}, {"nudge", {}, 0, 0, 0}}, 0.2), 2);
    // At 0.02 s a step, half a second holds 0.5 / 0.02 = 25 issues; the bounds leave room for two
    // more at the ends.
    const int halfSecond = issued({{"nudge", {}, 0, 0, 0.5f}}, 1.0);
    EXPECT_GE(halfSecond, 25);
    EXPECT_LE(halfSecond, 27);
    EXPECT_EQ(last->State(), Request::Succeeded);

    // Mirroring: by the facing, and by the target's side.
    actor->transform()->set_eulerAngles({0, 270, 0});
    issued({{"nudge", {1, 1, 0}, 1, 0, 0}}, 0.1);
    EXPECT_EQ(nudge->Heard.at(0)->Args()->at(0).As<Vector3>(), Vector3(-1, 1, 0));
    auto target = Make("Target");
    target->transform()->set_position({3, -2, 0});
    // Mode 2 takes the signs from where the target stands. It is to the right and below, so (1, 1)
    // becomes (1, -1), with x positive although the actor still faces left.
    repeat->Steps = {{"nudge", {1, 1, 0}, 2, 0, 0}};
    nudge->Heard.clear();
    Issue("script", std::vector<Box>{Box(target)});
    Step(2);
    EXPECT_EQ(nudge->Heard.at(0)->Args()->at(0).As<Vector3>(), Vector3(1, -1, 0));

    // A script whose request stopped issues nothing more and does not complete.
    repeat->Steps = {{"nudge", {}, 0, 0, 1.0f}};
    nudge->Heard.clear();
    Issue("script");
    StepSeconds(0.1);
    // The step lasts 1 s and is stopped after 0.1 s. The further 0.5 s therefore falls within the
    // time in which it would still have been issuing.
    repeat->Cancel(last);
    const size_t before = nudge->Heard.size();
    StepSeconds(0.5);
    EXPECT_EQ(nudge->Heard.size(), before);
    EXPECT_EQ(last->State(), Request::Failed);
}

// Both parts sit at y = 2, so the first two cases, with the same target 1 lower, differ only
// through the limit that belongs to BodyPart. The height command comes before the side command.
TEST_F(RelayTest, TargetRangeRunsOneHeightAndOneSideCommand) {
    for (const char* word : {"front", "back", "above", "below"}) Listener(word);
    auto arms = Make(ActionTexts::PartArms, actor->gameObject());
    arms->transform()->set_position({0, 2, 0});
    auto torso = Make(ActionTexts::PartTorso, actor->gameObject());
    torso->transform()->set_position({0, 2, 0});
    auto range = Relay<TargetRangeBranchAction>("range");
    range->FrontCommand = "front";
    range->BackCommand = "back";
    range->AboveCommand = "above";
    range->BelowCommand = "below";
    range->MaxDistance = 10;
    Step();
    auto target = Make("Target");
    const auto issue = [&](Vector3 at, int32_t part) {
        target->transform()->set_position(at);
        range->BodyPart = part;
        return Issue("range", std::vector<Box>{Box(target)});
    };
    EXPECT_EQ(issue({2, 1, 0}, 3), (Log{"above", "front"})) << "1 below the part is above the limit -1.3";
    EXPECT_EQ(issue({2, 1, 0}, 1), (Log{"below", "front"}));
    EXPECT_EQ(issue({-2, 3, 0}, 1), (Log{"above", "back"}));
    // At x = 20 the target is beyond MaxDistance 10: neither command runs and the request fails.
    EXPECT_EQ(issue({20, 2, 0}, 3), Log{});
    EXPECT_EQ(last->State(), Request::Failed);
}

TEST_F(RelayTest, CommandsOnStartAndStopFollowTheComponent) {
    Listener("hello");
    Listener("bye");
    auto object = Make("Hooks", actor->gameObject());
    // Inactive while the hooks are added, so that Command is filled in before they start.
    object->SetActive(false);
    auto onStart = object->AddComponent<CommandOnStart>();
    onStart->Command = "hello";
    auto onStop = object->AddComponent<CommandOnStop>();
    onStop->Command = "bye";
    object->SetActive(true);
    Step();
    EXPECT_EQ(LogAction::Log(), Log{"hello"});

    LogAction::Log().clear();
    // Going inactive issues the stop command, and coming back issues the start command again, so
    // the start hook is not limited to one run per lifetime.
    object->SetActive(false);
    object->SetActive(true);
    Step();
    EXPECT_EQ(LogAction::Log(), (Log{"bye", "hello"}));

    // A stop hook that was never started stays silent.
    LogAction::Log().clear();
    auto late = Make("Late", actor->gameObject());
    late->SetActive(false);
    late->AddComponent<CommandOnStop>()->Command = "bye";
    engine::Object::DestroyImmediate(late);
    EXPECT_TRUE(LogAction::Log().empty());
}

} // namespace
} // namespace skarvel::testing

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::testing::LogAction>("tests.LogAction").Base<skarvel::ActorAction>();
}
