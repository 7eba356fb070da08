/*
 * Runs small actor components one at a time on an actor built by the fixture. A test usually adds
 * the component, sets its fields and steps once before it issues commands. Commands go through
 * actor->RunCommand, and the effect is read from the returned request, from NoteAction listeners
 * that count what they heard, or from the body's velocity. The condition, wander, watcher and idle
 * tests instead raise events or change the world and see how the component reacts. Time moves
 * forward solely through Step and StepSeconds, so the waits are chosen to fall clearly on one side
 * of a configured delay or window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/melee/FindTargetAction.h"
#include "actions/melee/MeleeHitAction.h"
#include "actions/melee/PushAction.h"
#include "actions/small/ComboWindowAction.h"
#include "actions/small/IdleCommand.h"
#include "actions/small/LockCondition.h"
#include "actions/small/PlaySoundAction.h"
#include "actions/small/PrimaryObjectWatcher.h"
#include "actions/small/TimedModifierAction.h"
#include "actions/small/WanderTrigger.h"
#include "actors/awareness/TargetAwareness.h"
#include "framework/camera/SensorSettings.h"
#include "actors/channels/CommandChannel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/groups/TaggedObject.h"
#include "framework/physics/PhysicsObject.h"
#include "framework/tags/Tags.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ObjectEventArgs.h"
#include "framework/objects/KeyObjects.h"
#include "tests/actions/ActionFixture.h"
#include "tests/audio/LogCapture.h"
#include "world/health/HealthLevel.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;

class SmallActionsTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Newt");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        // Without gravity the velocity differences measured in the push test come from the push
        // alone.
        body->set_useGravity(false);
        Step();
    }
    /// An action under word that keeps what it hears; named before it registers.
    Ref<NoteAction> Listener(const std::string& word) {
        return AddNamedAction<NoteAction>(actor->gameObject(), word);
    }
    // Puts a component on a child object that is inactive while the component is added and named,
    // so it wakes already knowing the word it answers to. Fields set by the caller come after
    // activation, which is why the tests step before they use it.
    template <class T>
    Ref<T> Add(const std::string& name) {
        auto object = Make(name, actor->gameObject());
        object->SetActive(false);
        auto component = object->AddComponent<T>();
        // The branch is settled at compile time, so a T that is not an ActorAction needs no
        // set_Name.
        if constexpr (std::is_base_of_v<ActorAction, T>) component->set_Name(name);
        object->SetActive(true);
        return component;
    }
    /// What each listener heard since the last call, by word.
    static std::vector<size_t> Heard(std::initializer_list<Ref<NoteAction>> listeners) {
        std::vector<size_t> counts;
        for (const auto& listener : listeners) {
            counts.push_back(listener->Heard.size());
            // Counting also clears, so consecutive calls never report the same command twice. With
            // second run once, Heard({first, second}) gives {0, 1}, and asking again at once gives
            // {0, 0}.
            listener->Heard.clear();
        }
        return counts;
    }
    using Counts = std::vector<size_t>;

    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
};

TEST_F(SmallActionsTest, ComboWindowRunsTheSecondCommandWhileArmed) {
    auto first = Listener("first");
    auto second = Listener("second");
    auto combo = Add<ComboWindowAction>("combo");
    combo->FirstCommand = "first";
    combo->SecondCommand = "second";
    combo->Window = 0.5f;
    combo->ChannelList = {static_cast<int32_t>(CommandChannel::Locomotion)};
    Step();

    // An argument is handled in the call, not queued on the channels.
    actor->RunCommand("combo:ARM");
    EXPECT_TRUE(combo->Armed);
    // 0.3 s after arming is inside the 0.5 s window, so the second command answers.
    StepSeconds(0.3);
    actor->RunCommand("combo");
    Step();
    EXPECT_EQ(Heard({first, second}), (Counts{0, 1}));
    // Using the combo does not restart the window. It still counts from the arming, now about 0.3
    // + 0.3 = 0.6 s ago, so the first command answers although Armed stays true.
    StepSeconds(0.3);
    actor->RunCommand("combo");
    Step();
    EXPECT_EQ(Heard({first, second}), (Counts{1, 0})) << "past the window, yet still armed";
    EXPECT_TRUE(combo->Armed);

    // With Once set, the first use inside the window spends the arming. Arming again restarts the
    // clock, so the use at 0.3 s runs the second command; the one at about 0.4 s would still be
    // inside 0.5 s but falls back to the first, hence {1, 1}.
    combo->Once = true;
    actor->RunCommand("combo:arm");
    StepSeconds(0.3);
    actor->RunCommand("combo");
    Step();
    StepSeconds(0.1);
    actor->RunCommand("combo");
    Step();
    EXPECT_EQ(Heard({first, second}), (Counts{1, 1}));

    actor->RunCommand("combo:arm");
    actor->RunCommand("combo:disarm");
    EXPECT_FALSE(combo->Armed);
    // Created just before the call so that the count covers this one command. An unknown argument
    // yields a request that has already failed, not a null one, together with a single log entry.
    LogCapture errors;
    auto unknown = actor->RunCommand("combo:dance");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->State(), Request::Failed);
    EXPECT_EQ(errors.Entries().size(), 1u);
}

TEST_F(SmallActionsTest, TimedModifierKeepsOneModifierAndRenewsIt) {
    auto action = Add<TimedModifierAction>("slow");
    action->FactorA = 0.5f;
    action->Duration = 1.0f;
    action->RemoveOnDisable = true;
    Step();
    auto modifiers = actor->GetModule<TimedModifiers>();
    actor->RunCommand("slow");
    Step();
    const auto first = action->Modifier;
    ASSERT_TRUE(first && modifiers->Contains(first));
    const float expiry = first->ExpiryTime;
    // Half of the 1 s duration is used up when the command comes again. The action then extends
    // the modifier it already holds instead of adding a second, so the pointer stays the same and
    // the expiry moves later.
    StepSeconds(0.5);
    actor->RunCommand("slow");
    Step();
    EXPECT_EQ(action->Modifier, first);
    EXPECT_GT(first->ExpiryTime, expiry);
    // 1.5 s outlasts the renewed 1 s, so the modifier has expired. The next command can't renew it
    // and has to add a fresh one.
    StepSeconds(1.5);
    EXPECT_FALSE(modifiers->Contains(first));
    actor->RunCommand("slow");
    Step();
    EXPECT_NE(action->Modifier, first);
    EXPECT_TRUE(modifiers->Contains(action->Modifier));
    const auto second = action->Modifier;
    // RemoveOnDisable works inside the call: the modifier is gone before any step runs, and the
    // action lets go of its own handle too.
    action->set_enabled(false);
    EXPECT_FALSE(modifiers->Contains(second));
    EXPECT_FALSE(action->Modifier);
}

TEST_F(SmallActionsTest, PlaySoundWithoutDelayCompletesInTheCall) {
    auto sound = Add<PlaySoundAction>(CommandWords::PlaySoundAction);
    Step();
    auto now = Started(*sound, CommandWords::PlaySoundAction);
    EXPECT_EQ(now->State(), Request::Succeeded);
    // The same action with a delay keeps its request running past the call. The 0.3 s wait below
    // covers the 0.2 s.
    sound->Delay = 0.2f;
    auto later = Started(*sound, CommandWords::PlaySoundAction);
    EXPECT_TRUE(later->IsRunning());
    StepSeconds(0.3);
    EXPECT_EQ(later->State(), Request::Succeeded);
}

TEST_F(SmallActionsTest, LockConditionFollowsItsKey) {
    auto condition = std::make_shared<LockCondition>();
    condition->Key = "gate";
    condition->WhenFree = true;
    condition->Initialize(actor);
    EXPECT_TRUE(condition->Value()) << "an unused key is free";
    int raised = 0;
    // Counts announcements, which need not coincide with changes of Value().
    condition->Deactivated.Add(ActorCondition::ConditionEvent::Handler::FromLambda(
        actor, [&raised](const std::shared_ptr<ActorCondition>&) { ++raised; }));
    auto locks = actor->GetModule<LockRegistry>();
    // The events are raised directly, so no lock is really taken. "GATE" matches the key "gate"
    // regardless of case and turns the value from true to false. The second event repeats false,
    // and the third has a foreign key; were it heeded, its true would turn the value back. That
    // leaves two announcements.
    locks->Changed->Invoke(Box(), std::make_shared<LockChangedEventArgs>("GATE", false, Box()));
    locks->Changed->Invoke(Box(), std::make_shared<LockChangedEventArgs>("gate", false, Box()));
    locks->Changed->Invoke(Box(), std::make_shared<LockChangedEventArgs>("other", true, Box()));
    EXPECT_FALSE(condition->Value());
    EXPECT_EQ(raised, 2) << "every matching event is announced, changed or not";
}

TEST_F(SmallActionsTest, IdleCommandRunsOnlyWhileItsChannelsAreFree) {
    auto idle = Listener("idle");
    auto busy = Listener("busy");
    // The listener claims the same channel that the watcher requires to be free.
    busy->ChannelList = {static_cast<int32_t>(CommandChannel::Locomotion)};
    auto watcher = Add<IdleCommand>("Idle");
    watcher->Command = "idle";
    watcher->Channels = {static_cast<int32_t>(CommandChannel::Locomotion)};
    Step(3);
    // At least two runs in three steps show that the command is repeated while the channel is
    // free, not issued just once.
    EXPECT_GE(Heard({idle})[0], 2u);
    actor->RunCommand("busy");
    Step();
    // Throws away whatever idle heard up to the step in which busy took the channel, so the three
    // steps that follow start from zero.
    Heard({idle});
    Step(3);
    EXPECT_EQ(Heard({idle})[0], 0u);
}

TEST_F(SmallActionsTest, WanderAimsBesideTheTargetAndReportsItsLoss) {
    auto wander = Listener(CommandWords::Wander);
    auto lost = Listener("lost");
    auto trigger = Add<WanderTrigger>("Wander");
    trigger->SideOffset = 2.0f;
    trigger->KeepSide = true;
    trigger->MinDistance = 0.1f;
    trigger->LostCommand = "lost";
    auto target = Make("Target");
    target->transform()->set_position({10, 0, 0});
    Step();
    auto sight = std::make_shared<SensorSettings>();
    // Marks what this sensor notices as a possible target, which lets the noticed object become
    // the one the trigger follows.
    sight->TargetCandidate = true;
    auto awareness = actor->GetModule<TargetAwareness>();
    awareness->Notice(target, sight, false);
    Step(2);
    ASSERT_FALSE(wander->Heard.empty());
    // The argument is the way from the actor to the goal. The goal is 10 - 2 = 8 and the actor
    // stands at 0, so here it equals the goal's position.
    EXPECT_EQ(wander->Heard.back()->Args()->at(0).As<Vector3>(), Vector3(8, 0, 0)) << "2 left of the target";

    // Past the target the side is chosen again: first the old side's goal, then the new one.
    trigger->MinDistance = 0.1f;
    // From 11.5 the kept left side gives 8 - 11.5 = -3.5. Once the side is chosen anew the goal is
    // 10 + 2 = 12, which gives 12 - 11.5 = 0.5. Both lengths exceed MinDistance, so both are sent.
    actor->transform()->set_position({11.5f, 0, 0});
    wander->Heard.clear();
    Step(2);
    ASSERT_EQ(wander->Heard.size(), 2u);
    EXPECT_EQ(wander->Heard[0]->Args()->at(0).As<Vector3>(), Vector3(-3.5f, 0, 0));
    EXPECT_EQ(wander->Heard[1]->Args()->at(0).As<Vector3>(), Vector3(0.5f, 0, 0)) << "2 right of the target";

    // The remaining way of 0.5 is now shorter than MinDistance, and the trigger stays silent.
    trigger->MinDistance = 1.0f;
    wander->Heard.clear();
    Step(2);
    EXPECT_TRUE(wander->Heard.empty()) << "the goal lies within MinDistance";

    awareness->Forget(target, nullptr);
    // Two steps pass but the loss is reported once, so it is tied to the moment of losing the
    // target and not to having none.
    Step(2);
    EXPECT_EQ(lost->Heard.size(), 1u);
}

TEST_F(SmallActionsTest, PrimaryObjectWatcherListensToThePrimaryOnly) {
    Make("Keys")->AddComponent<KeyObjects>();
    auto primary = Make("Hero");
    KeyObjects::SetPrimary(primary);
    auto stranger = Make("Stranger");
    auto watcher = Make("Watcher")->AddComponent<PrimaryObjectWatcher>();
    // This second watcher merely serves as a component that can be seen switching on: it starts
    // disabled, and the first one enables it as its Target.
    auto sleeper = Make("Sleeper")->AddComponent<PrimaryObjectWatcher>();
    sleeper->set_enabled(false);
    watcher->EventId = 110;
    watcher->UsePrimary = true;
    watcher->Target = sleeper;
    watcher->Delay = 0.2f;
    // The watcher was added to an active object before its fields were set. Switching it off and
    // on runs its enabling again with the event, the primary and the delay in place.
    watcher->set_enabled(false);
    watcher->set_enabled(true);
    const auto publish = [&](const Ref<engine::GameObject>& from) {
        // The event arguments are empty, so the sender's transform is what tells the primary from
        // the stranger.
        GameEvents::Bus().Publish(GameEvents::kObjectHandled, Box(from->transform()), std::make_shared<ObjectEventArgs>());
    };
    publish(stranger);
    // Longer than the 0.2 s delay, so an event wrongly accepted from the stranger would have taken
    // effect by now.
    StepSeconds(0.3);
    EXPECT_FALSE(sleeper->enabled());
    publish(primary);
    StepSeconds(0.1);
    EXPECT_FALSE(sleeper->enabled()) << "not before the delay";
    StepSeconds(0.2);
    EXPECT_TRUE(sleeper->enabled());
}

TEST_F(SmallActionsTest, MeleeHitNeedsAHurtActorAndATargetInReach) {
    auto melee = Add<MeleeHitAction>(CommandWords::MeleeHit);
    Step();
    auto health = actor->GetModule<HealthLevel>();
    // The maximum is set to the same 10 as the health, which makes the actor unhurt at first. The
    // action refuses in that state, and the refusal shows as a null request.
    health->set_MaxLevel(10);
    actor->set_Health(10);
    auto target = Make("Target");
    target->transform()->set_position({2, 0, 0});
    const auto run = [&] { return actor->RunCommand(CommandWords::MeleeHit, std::vector<Box>{Box(target)}); };
    EXPECT_FALSE(run()) << "refused at full health";
    actor->set_Health(5);
    auto request = run();
    ASSERT_TRUE(request);
    StepSeconds(0.3);
    EXPECT_EQ(request->State(), Request::Succeeded);

    request = run();
    ASSERT_TRUE(request);
    // The command was accepted at distance 2, but the reach is judged again when the delay ends.
    // By then the target is at 8 and the request fails.
    target->transform()->set_position({8, 0, 0});
    StepSeconds(0.3);
    EXPECT_EQ(request->State(), Request::Failed) << "the target left the reach during the delay";
}

TEST_F(SmallActionsTest, PushFadesNearTheSpeedLimit) {
    auto push = Add<PushAction>(CommandWords::Push);
    push->Turn = false;
    Step();
    const float dt = engine::Time::fixedDeltaTime();
    // The push fades linearly with the speed along its own direction, from full at 12 to nothing
    // at 16: at 14 it is (16 - 14) / (16 - 12) = 0.5. Speed against the push does not count, so
    // -14 still gets the full force.
    const struct {
        float speed;
        float scale;
    } cases[] = {{14, 0.5f}, {12, 1}, {16, 0}, {20, 0}, {-14, 1}};
    for (const auto& c : cases) {
        body->set_velocity({c.speed, 0, 0});
        actor->RunCommand(CommandWords::Push, std::vector<Box>{Box(Vector3(1, 0, 0))});
        Step();
        // The gain over one step is scale * 60 * dt. With a step of 0.02 s that is 1.2 at full
        // force and 0.6 at half.
        EXPECT_NEAR(body->velocity().x - c.speed, c.scale * 60.0f * dt, 1e-3f) << c.speed;
    }

    // Straight up: no sideways push, an upward one only with PushUp.
    for (const bool up : {true, false}) {
        push->PushUp = up;
        body->set_velocity({});
        actor->RunCommand(CommandWords::Push, std::vector<Box>{Box(Vector3(0, 1, 0))});
        Step();
        EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
        EXPECT_NEAR(body->velocity().y, up ? 60.0f * dt : 0.0f, 1e-3f);
    }

    // A timed product of 0.5 halves the force and the limit: at 6 of 8 the push is still full.
    auto modifiers = actor->GetModule<TimedModifiers>();
    auto half = std::make_shared<TimedModifier>();
    half->FactorA = 0.5f;
    modifiers->Add(half);
    // The factor moves the fade's start from 12 to 6 and its end from 16 to 8. A speed of 6 is
    // just where fading begins, so the gain is the full halved force, 30 * dt.
    body->set_velocity({6, 0, 0});
    actor->RunCommand(CommandWords::Push, std::vector<Box>{Box(Vector3(1, 0, 0))});
    Step();
    EXPECT_NEAR(body->velocity().x - 6.0f, 30.0f * dt, 1e-3f);
}

TEST_F(SmallActionsTest, FindTargetHandsTheNearestTaggedObjectToItsEndCommand) {
    auto find = Add<FindTargetAction>("find");
    find->EndCommand = "found";
    auto found = Listener("found");
    Step();
    // Hides the fixture's body field for the rest of this test. It builds an object that physics
    // can find, with a collider, a body without gravity and one tag.
    const auto body = [&](const std::string& name, float x, const std::string& tag) {
        auto object = Make(name);
        object->transform()->set_position({x, 0, 0});
        object->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        object->AddComponent<PhysicsObject>();
        object->AddComponent<TaggedObject>()->SetTag(tag);
        return object;
    };
    body("FarCrate", 4, Tags::Crate);
    auto nearBall = body("NearBall", -2, Tags::Ball);
    // Nearer than the ball, but its tag is not among those searched, so distance alone must not
    // decide. Between the ball at 2 and the crate at 4 the ball wins.
    body("NearerRock", 1, Tags::Rock);
    body("OutOfReach", 7, Tags::Ball);
    Step();

    EXPECT_FALSE(actor->RunCommand("find")) << "no tags, no target";
    EXPECT_EQ(Heard({found}), Counts{0});

    find->Tags = {Tags::Crate, Tags::Ball};
    ASSERT_TRUE(actor->RunCommand("find"));
    // No step lies between the command and this check: the search and its end command both run
    // inside the call.
    ASSERT_EQ(found->Heard.size(), 1u);
    const auto& args = found->Heard[0]->Args();
    ASSERT_TRUE(args && args->size() == 1);
    EXPECT_EQ(args->front().As<Ref<engine::GameObject>>(), nearBall);

    find->Tags = {Tags::Creature};
    EXPECT_FALSE(actor->RunCommand("find")) << "no creature within the radius";
}

} // namespace
} // namespace skarvel::testing
