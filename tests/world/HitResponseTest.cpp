/*
 * Sends hit codes to an actor's message handler and checks what comes back: the answer bits, the
 * new health level, the sounds and the commands run. MakeTarget builds the actor and stores its
 * handler, response and health in the fixture, so a test has to call it before Send. Commands and
 * events leave lines in the shared CallLog, which is emptied between phases so that each
 * comparison sees its own lines. The last two tests leave Send aside and go through a named
 * command and an engine message.
 */
#include <gtest/gtest.h>

#include "actions/CommandWords.h"
#include "engine/reflection/Registration.h"
#include "actors/components/SceneSingleton.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "engine/audio/AudioClip.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/world/HealthFixture.h"
#include "world/hits/ActorMessageHandler.h"
#include "world/hits/HitResponse.h"
#include "world/hits/MessageCommand.h"
#include "world/hits/SendMessageAction.h"
#include "actions/attachment/AttachmentModule.h"
#include "framework/physics/PhysicsObject.h"
#include "tests/support/CallLog.h"

namespace skarvel::testing {

// The receiver that tells which objects heard they were let go, and from whom.
class ReleaseListener : public engine::MonoBehaviour {
public:
    void OnSlotReleased(const engine::Box& from) { CallLog::Record(name() + " from " + from.ToString()); }
};

namespace {

using Entries = std::vector<std::string>;
constexpr int32_t kRelayedHit = 0x200064;
constexpr int32_t kBump = 0x10044C;
constexpr int32_t kSignal = 0x800238C;

class HitTest : public HealthTest {
protected:
    /// A creature with a hit response (and the handler every actor gets), set up.
    void MakeTarget(int32_t level, std::vector<HitEntry> entries = {}) {
        auto object = Make("Creature");
        // Kept inactive while the components are added, so that they wake with the level and the
        // hit entries already filled in.
        object->SetActive(false);
        object->AddComponent<TagListSource>()->Tags = {Tags::Creature};
        actor = object->AddComponent<ActorRoot>();
        auto setup = object->AddComponent<HealthLevelSetup>();
        setup->Level = level;
        setup->MaxLevel = 9;
        response = object->AddComponent<HitResponse>();
        response->Entries = std::move(entries);
        object->SetActive(true);
        Step();
        // Nothing above adds the handler, so it can be looked up only after activation and a step.
        handler = object->GetComponent<ActorMessageHandler>();
        health = HealthOf(actor);
        // The words show in the log which commands ran: a hit entry with "A" leaves "A code
        // 2097252" (0x200064), while a MessageCommand with "M" leaves a bare "M".
        Words(actor, {"A", "B", "T", "M"});
    }
    /// A sound of the actor's sound player; whether it played shows in its voices.
    std::shared_ptr<SoundSettings> Sound(const std::string& name) {
        auto settings = std::make_shared<SoundSettings>();
        auto entry = std::make_shared<ClipEntry>();
        // 4800 samples at 48000 Hz last 0.1 s. No step follows the hit before the voices are read,
        // so that is long enough.
        entry->Clip = engine::AudioClip::Create(name, 4800, 1, 48000, false);
        settings->Clips = {entry};
        settings->Group = "";
        actor->GetModule<ActorSoundPlayer>()->Register(name, settings);
        return settings;
    }
    // Voices are keyed by the settings object itself, so a test must keep the pointer that Sound
    // returned; an equal copy would not be found.
    bool Played(const std::shared_ptr<SoundSettings>& settings) {
        auto& voices = actor->GetModule<ActorSoundPlayer>()->Voices;
        return voices.ContainsKey(settings) && !voices.Get(settings).empty();
    }
    // The actor is also the sender of its own hit, and the handler's answer comes back unchanged.
    int32_t Send(int32_t code) { return handler->HandleMessage(engine::Box(actor), code); }

    engine::Ref<ActorRoot> actor;
    engine::Ref<HitResponse> response;
    engine::Ref<ActorMessageHandler> handler;
    std::shared_ptr<HealthLevel> health;
};

TEST_F(HitTest, TheResultTellsHowTheLevelMoved) {
    MakeTarget(1);
    ASSERT_TRUE(handler);
    RecordHealthEvents(actor);
    // 0x8400 is 0x400 | 0x8000. Plain level drops below answer 0x400; the 0x8000 part is added
    // here as the level goes from 1 to 0.
    EXPECT_EQ(Send(kRelayedHit), 0x8400);
    EXPECT_EQ(CallLog::Take(), (Entries{"Decreased 1>0", "global HealthDecreased from actor", "Depleted 1>0",
                                        "global HealthDepleted from actor"}));
    EXPECT_EQ(Send(kRelayedHit), 0x400) << "already at 0";
    EXPECT_EQ(health->SourceId(), kRelayedHit);
    EXPECT_FALSE(health->Collecting());
}

TEST_F(HitTest, ACancelledHitChangesNothingAndAnswersZero) {
    MakeTarget(3, {{kRelayedHit, 0, "A"}});
    // Handlers run before the hit takes effect. The entry's A would leave a log line, so the empty
    // log shows that cancelling stops the commands too.
    response->Hit->AddHandler(engine::EventHandler<HitEventArgs>::FromLambda(
        actor, [](const engine::Box&, const std::shared_ptr<HitEventArgs>& hit) { hit->Cancel(); }));
    EXPECT_EQ(Send(kRelayedHit), 0);
    EXPECT_EQ(health->Level(), 3);
    EXPECT_TRUE(CallLog::Take().empty());
}

TEST_F(HitTest, NoDecreaseStillPlaysTheLossSoundAndRunsTheCommands) {
    MakeTarget(3, {{kRelayedHit, -2, "A"}});
    auto variant = Sound(std::string(CommandWords::LossSound) + "Hit");
    // The block sits on the health, not on the hit: the entry's -2 still counts as a loss for the
    // sound and for A, but the answer is 0 instead of 0x400.
    health->set_NoDecrease(true);
    EXPECT_EQ(Send(kRelayedHit), 0);
    EXPECT_EQ(health->Level(), 3);
    EXPECT_TRUE(Played(variant)) << "the loss sound followed by the code's name";
    EXPECT_EQ(CallLog::Take(), (Entries{"A code " + std::to_string(kRelayedHit)}));
}

TEST_F(HitTest, ExactEntriesAddUpAndShadowTheTable) {
    // For kRelayedHit the first and third entries match: 5 - 1 - 2 = 2. Their commands run in list
    // order, A before B.
    MakeTarget(5, {{kRelayedHit, -1, "A"}, {kBump, 0, "T"}, {kRelayedHit, -2, "B"}});
    auto loss = Sound(CommandWords::LossSound);
    EXPECT_EQ(Send(kRelayedHit), 0x400);
    EXPECT_EQ(health->Level(), 2) << "both entries count";
    EXPECT_EQ(CallLog::Take(), (Entries{"A code " + std::to_string(kRelayedHit), "B code " + std::to_string(kRelayedHit)}));
    EXPECT_TRUE(Played(loss)) << "the plain loss sound when no variant exists";

    // Without the exact entry for kBump this amount would cost a level, so the unchanged 2 shows
    // that the table was not consulted.
    response->Table.Category1.Amount = -1;
    // The voice of the first hit would otherwise still be there and make the last Played check
    // true.
    actor->GetModule<ActorSoundPlayer>()->Voices.Clear();
    EXPECT_EQ(Send(kBump), 0);
    EXPECT_EQ(health->Level(), 2) << "an exact entry of 0 suppresses the table";
    EXPECT_EQ(CallLog::Take(), (Entries{"T code " + std::to_string(kBump)}));
    EXPECT_FALSE(Played(loss));
}

TEST_F(HitTest, SignalsHaveNoTableEntryButMessageCommandsHearThem) {
    MakeTarget(5);
    auto signal = actor->gameObject()->AddComponent<MessageCommand>();
    // This command hears a whole category, the next one a single code. That is why 0x100834 leaves
    // no line although it shares its category with kBump.
    signal->MatchCategory6 = true;
    signal->Command = "M";
    auto exact = actor->gameObject()->AddComponent<MessageCommand>();
    exact->Code = kBump;
    exact->Command = "T";
    Step();
    EXPECT_EQ(Send(kSignal), 0);
    EXPECT_EQ(health->Level(), 5);
    EXPECT_EQ(Send(kBump), 0);
    EXPECT_EQ(Send(0x100834), 0) << "another code of the same category";
    EXPECT_EQ(CallLog::Take(), (Entries{"M", "T"}));
}

TEST_F(HitTest, PublishingTheConsumedEventMarksTheMessage) {
    MakeTarget(5);
    response->Hit->AddHandler(engine::EventHandler<HitEventArgs>::FromLambda(
        actor, [this](const engine::Box&, const std::shared_ptr<HitEventArgs>&) {
            // The event is published while the message is still being handled, which is how its
            // mark can reach the answer.
            actor->Events->Publish(ActorEvents::Name(ActorEvents::kHealthFourth), engine::Box(),
                                   std::make_shared<ChangeEventArgs>());
        }));
    EXPECT_EQ(Send(kRelayedHit), 0x400 | 0x8000);
    // The signal costs no level, so 0x400 is absent, but it raises Hit as well and the handler's
    // event still marks it.
    EXPECT_EQ(Send(kSignal), 0x8000);
}

TEST_F(HitTest, TheHitEffectFollowsTheActorFromWhereItWasShown) {
    auto prefab = Make("Spark");
    prefab->SetActive(false);
    Make("Scene")->AddComponent<SceneSingleton>()->EffectPrefab = prefab;
    MakeTarget(5);
    actor->transform()->set_position({3.0f, 1.0f, 0.0f});
    // Under a parent of scale 2, a world scale of 1 means a local scale of 0.5. An effect that
    // took over the actor's scale would show 2.
    actor->transform()->set_localScale({2.0f, 2.0f, 2.0f});
    Send(kRelayedHit);
    ASSERT_EQ(actor->transform()->childCount(), 1);
    const auto effect = actor->transform()->GetChild(0);
    EXPECT_EQ(effect->position(), (engine::Vector3{3.0f, 1.0f, 0.0f}));
    EXPECT_EQ(effect->lossyScale(), (engine::Vector3{1.0f, 1.0f, 1.0f})) << "the world pose is kept";
}

TEST_F(HitTest, SendMessageActionSendsToItsTargetOrItself) {
    MakeTarget(5);
    auto sender = actor->gameObject()->AddComponent<SendMessageAction>();
    sender->set_Name("send");
    sender->Code = kRelayedHit;
    sender->ToSelf = true;
    Step();
    ASSERT_TRUE(actor->RunCommand("send"));
    EXPECT_EQ(health->Level(), 4);
    sender->ToSelf = false;
    EXPECT_FALSE(actor->RunCommand("send")) << "no target";
    // A plain Request is of the wrong type for this action, which throws instead of answering
    // false.
    EXPECT_THROW(sender->CanExecute(std::make_shared<Request>()), engine::InvalidCastError);
}

TEST_F(HitTest, TheFirstRelayedMessageLetsGoOfEverySlotInOrder) {
    MakeTarget(5);
    Make("HandRight", actor->gameObject());
    Make("Pelvis", actor->gameObject());
    Step();
    auto slots = actor->GetModule<AttachmentModule>();
    // Slot 2 is filled before slot 1, so the expected order, Crate1 then Crate2, can come only
    // from the slot numbers and not from the order of placing.
    for (const int32_t slot : {2, 1}) {
        auto crate = Make("Crate" + std::to_string(slot));
        crate->AddComponent<PhysicsObject>()->CarryMode = 2;
        crate->AddComponent<ReleaseListener>();
        slots->Place(slot, crate, slots->Attach(slot, crate, false), engine::Vector3::zero());
    }
    // Drops whatever the placing logged, so that just the releases are compared.
    CallLog::Clear();
    actor->gameObject()->SendMessage("RelayMessage1");
    EXPECT_EQ(slots->HasAny(), 0);
    const std::string from = " from " + engine::Box(actor->gameObject()).ToString();
    EXPECT_EQ(CallLog::Entries(), (std::vector<std::string>{"Crate1" + from, "Crate2" + from}));
}

} // namespace
} // namespace skarvel::testing

// The method is registered under its name so that the engine can reach it by string, in the way
// the test sends RelayMessage1.
ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::testing::ReleaseListener>("tests.ReleaseListener")
        .Base<engine::MonoBehaviour>()
        .Method("OnSlotReleased", &skarvel::testing::ReleaseListener::OnSlotReleased);
}
