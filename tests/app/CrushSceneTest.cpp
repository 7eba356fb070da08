/*
 * Plays the Crush scene, where a chain breaks and its weight falls on a player while a dodger
 * jumps away, and follows the crush from its message through health, locks, sound and animation to
 * standing up again. The fixture subscribes to both actors and to the game event bus, and the
 * handlers write text entries, stamped with physics step and time, into one shared trace. The
 * tests step the engine and then search, count or compare that trace. Two probe components add
 * what the trace lacks: the dodger's contacts and the loudness of the mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/events/MessageReceivedEventArgs.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "actions/CommandWords.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "audio/sounds/ClipEntry.h"
#include "bodies/balance/BalanceController.h"
#include "bodies/BodyTexts.h"
#include "bodies/dodge/DodgeController.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSampler.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ContentFolder.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/events/GameEvents.h"
#include "framework/messages/InteractionCode.h"
#include "framework/messages/MessageRecord.h"
#include "framework/messages/MessageRouter.h"
#include "tests/support/EngineTest.h"
#include "world/chain/WeakeningChain.h"
#include "world/crush/CrushHazard.h"
#include "world/health/HealthLevel.h"
#include "world/hits/HitEventArgs.h"
#include "world/hits/HitResponse.h"

namespace skarvel {

namespace detail {

/// Keeps what its object touched.
class CrushProbe : public engine::MonoBehaviour {
public:
    // Names are kept as text, so they can still be compared when the touched object is gone.
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (const auto other = collision.gameObject()) Touched.push_back(other->name());
    }
    std::vector<std::string> Touched;
};

/// The loudest sample of the listener's mix since the test last looked.
class CrushMixProbe : public engine::MonoBehaviour {
public:
    // Absolute values are compared, so a negative swing counts like a positive one: with 0.2 kept,
    // the samples 0.1 and -0.4 raise the peak to 0.4. The samples themselves are left as they are.
    void OnAudioFilterRead(std::span<float> data, int32_t) override {
        float peak = Peak.load();
        for (const float sample : data) peak = std::max(peak, std::fabs(sample));
        Peak.store(peak);
    }
    // Reads the peak and puts zero in its place in one atomic exchange, so a call whose result is
    // dropped serves as a reset.
    float Take() { return Peak.exchange(0.0f); }
    std::atomic<float> Peak{0.0f};
};

} // namespace detail

namespace {

using engine::Box;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

const int32_t kCrushSceneCode = static_cast<int32_t>(InteractionCode::Crush);
// Three bits, 16 + 32 + 64 = 112. Constraints masked with it give 0 when none of the three is set
// and the constant itself when all are.
constexpr int32_t kCrushSceneFreezeRotation = 0x70;

std::string Key(int position) { return std::string(LockNames::At(position)); }

/// The number of the physics step the engine is in or ran last.
int FixedStep() { return static_cast<int>(std::lround(engine::Time::fixedTime() / engine::Time::fixedDeltaTime())); }

/// The state's clip at its time: the value its curve on the body part gives the property.
float Evaluate(const engine::AnimationState& state, const char* property) {
    const auto clip = state.clip();
    const auto channel = engine::AnimationClip::ChannelOf(property);
    // A state left on the default mode is read as one that plays once; other modes are used as
    // they are.
    const auto mode = state.wrapMode() == engine::WrapMode::Default ? engine::WrapMode::Once : state.wrapMode();
    const float t = engine::AnimationSampler::ClipTime(state.time(), clip->length(), mode);
    // The channel is optional, so a property without one matches no curve and ends in the failure
    // below.
    for (const auto& curve : clip->Curves())
        if (curve.path == "Body" && channel && curve.channel == *channel) return curve.curve.Evaluate(t);
    // The added failure marks the test as failed without stopping it, and the zero gives the
    // caller a number to go on with.
    ADD_FAILURE() << "no curve for " << property;
    return 0.0f;
}

// SetUp looks up the objects, adds the probes and calls Watch last, because Watch reaches through
// the actor and the dodger. From then on the trace only grows; no test clears it, so counts cover
// everything since the set-up.
class CrushSceneTest : public engine::testing::EngineTest {
protected:
    // The step number groups what happened within one physics step, while the time in seconds
    // serves to measure delays between entries.
    struct Entry {
        int fixedStep;
        float time;
        std::string what;
    };

    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(1);
        engine::ContentFolder::set_Root("content");
        engine::SceneManager::LoadScene("Crush");
        // The scene gets one step before its objects are looked up. The handlers are added after
        // it, so this step leaves nothing in the trace.
        Step();
        player = GameObject::Find("Player");
        dodger = GameObject::Find("Dodger");
        weight = GameObject::Find("Weight");
        chain = GameObject::Find("Chain")->GetComponent<WeakeningChain>();
        // A failed assertion leaves SetUp at once, and googletest then skips the test body, so the
        // tests can use these references unchecked.
        ASSERT_TRUE(player && dodger && weight && chain);
        actor = player->GetComponent<ActorRoot>();
        hazard = weight->GetComponent<CrushHazard>();
        balance = player->GetComponent<BalanceController>();
        body = player->GetComponent<engine::Rigidbody>();
        dodgerProbe = dodger->AddComponent<detail::CrushProbe>();
        const auto listener = engine::Object::FindObjectOfType<engine::AudioListener>();
        ASSERT_TRUE(listener) << "the scene hears its sounds";
        // The probe has to sit on the listener's object to be handed the listener's mix.
        mix = listener->gameObject()->AddComponent<detail::CrushMixProbe>();
        Watch();
    }

    // The stamp is taken when the handler runs, so entries stand in the order in which the
    // handlers were called.
    void Add(std::string what) { trace.push_back({FixedStep(), engine::Time::time(), std::move(what)}); }

    // The wording written here is what the tests look for. Changing a word, a space or a suffix
    // means changing the expected texts too, since most searches compare whole entries.
    void Watch() {
        const Ref<ActorRoot> self = actor;
        const auto& events = actor->Events;
        events->GetEvent<MessageReceivedEventArgs>(ActorEvents::Name(ActorEvents::kMessageReceived))
            ->AddHandler(engine::EventHandler<MessageReceivedEventArgs>::FromLambda(
                self, [this](const Box&, const std::shared_ptr<MessageReceivedEventArgs>& args) {
                    // The sender's type is tested before the cast, so a message from some other
                    // kind of sender is recorded too, just without the suffix.
                    const bool fromHazard = args->Sender().Is<Ref<CrushHazard>>() &&
                                            args->Sender().As<Ref<CrushHazard>>() == hazard;
                    Add("message " + std::to_string(args->Code()) + (fromHazard ? " from the hazard" : ""));
                }));
        events->GetEvent<HitEventArgs>(CommandWords::HitEvent)
            ->AddHandler(engine::EventHandler<HitEventArgs>::FromLambda(
                self, [this](const Box&, const std::shared_ptr<HitEventArgs>& args) {
                    Add("hit " + std::to_string(args->Amount));
                }));
        // Builds the handler for both health events, which differ only in the leading word. The
        // word is captured as a bare pointer, so it must outlive the handler; both calls pass
        // string literals.
        const auto change = [this](const char* what) {
            return engine::EventHandler<ChangeEventArgs>::FromLambda(
                actor, [this, what](const Box&, const std::shared_ptr<ChangeEventArgs>& args) {
                    const bool fromHazard =
                        args->Source().Is<Ref<CrushHazard>>() && args->Source().As<Ref<CrushHazard>>() == hazard;
                    // A loss of three points from full health reads "decreased 3 -> 0 id",
                    // followed by the source's number and, where it fits, the hazard suffix.
                    Add(std::string(what) + " " + std::to_string(args->OldValue()) + " -> " +
                        std::to_string(args->NewValue()) + " id " + std::to_string(args->SourceId()) +
                        (fromHazard ? " from the hazard" : ""));
                });
        };
        events->GetEvent<ChangeEventArgs>(ActorEvents::Name(ActorEvents::kHealthDecreased))
            ->AddHandler(change("decreased"));
        events->GetEvent<ChangeEventArgs>(ActorEvents::Name(ActorEvents::kHealthDepleted))
            ->AddHandler(change("depleted"));
        events->GetEvent<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted))
            ->AddHandler(engine::EventHandler<CommandStartedArgs>::FromLambda(
                self, [this](const Box&, const std::shared_ptr<CommandStartedArgs>& args) {
                    Add("command " + args->Request()->Text());
                }));
        events->GetEvent<LockChangedEventArgs>(ActorEvents::Name(ActorEvents::kLockChanged))
            ->AddHandler(engine::EventHandler<LockChangedEventArgs>::FromLambda(
                self, [this](const Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
                    Add("lock " + args->Key + (args->Free ? " free" : " locked"));
                }));
        const auto dodgerActor = dodger->GetComponent<ActorRoot>();
        dodgerActor->Events->GetEvent<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted))
            ->AddHandler(engine::EventHandler<CommandStartedArgs>::FromLambda(
                dodgerActor, [this](const Box&, const std::shared_ptr<CommandStartedArgs>& args) {
                    std::string what = "dodger command " + args->Request()->Text();
                    const auto& list = args->Request()->Args();
                    // The suffix needs exactly two arguments, first this weight and then a vector.
                    // A jump with other arguments is recorded as the bare command, which a search
                    // for the long text doesn't find.
                    if (list && list->size() == 2 && (*list)[0].Is<Ref<GameObject>>() &&
                        (*list)[0].As<Ref<GameObject>>() == weight && (*list)[1].Is<Vector3>())
                        what += " with the weight and a vector";
                    Add(what);
                }));
        dodgerActor->Events->GetEvent<MessageReceivedEventArgs>(ActorEvents::Name(ActorEvents::kMessageReceived))
            ->AddHandler(engine::EventHandler<MessageReceivedEventArgs>::FromLambda(
                dodgerActor, [this](const Box&, const std::shared_ptr<MessageReceivedEventArgs>& args) {
                    Add("dodger message " + std::to_string(args->Code()));
                }));
        const auto& payloads = GameEvents::EventPayloadTypes();
        for (const auto& entry : GameEvents::EventNames()) {
            // The handler receives a sender and arguments but no event number, so the number is
            // copied into it here.
            const int32_t id = entry.Key;
            GameEvents::Bus().Subscribe(
                entry.Value,
                engine::EventHandler<>::FromLambda(actor,
                                                   [this, id](const Box& sender, const std::shared_ptr<engine::EventArgs>&) {
                                                       const bool fromActor = sender.Is<Ref<ActorRoot>>() &&
                                                                              sender.As<Ref<ActorRoot>>() == actor;
                                                       Add("game " + std::to_string(id) + (fromActor ? " from the actor" : ""));
                                                   }),
                payloads.Get(entry.Key), true);
        }
    }

    /// The entries of one fixed step, in order.
    std::vector<std::string> At(int fixedStep) const {
        std::vector<std::string> out;
        for (const auto& entry : trace)
            if (entry.fixedStep == fixedStep) out.push_back(entry.what);
        return out;
    }
    // Returns the first entry whose text is equal to the given one, or null. The pointer leads
    // into the trace's own storage, so an entry added later can leave it dangling: copy what is
    // needed before stepping on.
    const Entry* Find(const std::string& what) const {
        for (const auto& entry : trace)
            if (entry.what == what) return &entry;
        return nullptr;
    }
    // Compares just the beginning of an entry, so "decreased" counts health losses of whatever
    // size and "dodger command" counts commands of whatever word.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(trace.begin(), trace.end(),
                                              [&](const Entry& e) { return e.what.rfind(prefix, 0) == 0; }));
    }
    /// Steps frames until the trace holds the entry or the seconds are over.
    const Entry* StepUntil(const std::string& what, double seconds) {
        // The limit counts from the time of the call. If the entry is already there, no step is
        // run.
        const double end = engine::Time::time() + seconds;
        while (!Find(what) && engine::Time::time() < end) Step();
        // Searches once more, so an entry written in the last step is still found; null means that
        // the time ran out.
        return Find(what);
    }
    std::shared_ptr<SoundSettings> Sound(const std::string& name) const {
        // Stays null when the actor has no sound of that name.
        std::shared_ptr<SoundSettings> settings;
        actor->GetModule<ActorSoundPlayer>()->Sounds.TryGetValue(name, settings);
        return settings;
    }
    // True when each collider of the weight ignores each one of the player: two colliders against
    // three make six pairs, and one pair that still collides gives false.
    bool Ignored() const {
        for (const auto& own : weight->GetComponentsInChildren<engine::Collider>())
            for (const auto& theirs : player->GetComponentsInChildren<engine::Collider>())
                if (!engine::Physics::GetIgnoreCollision(own, theirs)) return false;
        return true;
    }
    int32_t Constraints() const { return static_cast<int32_t>(body->constraints()); }
    // Has to match the text that Watch writes for a message, code and suffix included, because it
    // is searched for as a whole entry.
    std::string CrushMessage() const { return "message " + std::to_string(kCrushSceneCode) + " from the hazard"; }

    Ref<GameObject> player, dodger, weight;
    Ref<ActorRoot> actor;
    Ref<CrushHazard> hazard;
    Ref<WeakeningChain> chain;
    Ref<BalanceController> balance;
    Ref<engine::Rigidbody> body;
    Ref<detail::CrushProbe> dodgerProbe;
    Ref<detail::CrushMixProbe> mix;
    std::vector<Entry> trace;
};

TEST_F(CrushSceneTest, TheBrokenChainDropsTheWeightOnThePlayerWhileTheDodgerLeapsAway) {
    const auto link2 = GameObject::Find("Link 2");
    const auto link1 = GameObject::Find("Link 1")->GetComponent<engine::Rigidbody>();
    const auto weightBody = weight->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(link2 && link1);
    // Stopping a ten-thousandth of a second early keeps rounding in the summed frame times from
    // running one step too many.
    while (engine::Time::timeSinceLevelLoad() < 1.0f - 1e-4f) {
        // A reference to a destroyed object tests false, so a link that breaks early ends the test
        // here with the time.
        ASSERT_TRUE(link2) << "whole until the break message, at " << engine::Time::timeSinceLevelLoad();
        Step();
    }
    // The report script sends the break at 1 s; the weight is let go a physics step later.
    const float linkHeight = link1->transform()->position().y;
    StepSeconds(0.1);
    EXPECT_LT(link1->transform()->position().y, linkHeight - 0.05f) << "the link below drops";
    EXPECT_FALSE(link2) << "the middle link is gone";
    EXPECT_FALSE(link1->GetComponent<engine::ConfigurableJoint>()) << "the link below lost its joint";
    EXPECT_FLOAT_EQ(weightBody->mass(), 5.0f);

    // No step runs between this search and the copy of the crush time below, so the pointer stays
    // valid for the checks in between.
    const Entry* crush = StepUntil(CrushMessage(), 3.0);
    ASSERT_TRUE(crush) << "the weight never crushed the player";
    const Entry* dodge = Find("dodger command jump with the weight and a vector");
    ASSERT_TRUE(dodge) << "the dodger never reacted";
    // Steps are compared rather than seconds, so a reaction in the same physics step as the crush
    // would not pass.
    EXPECT_LT(dodge->fixedStep, crush->fixedStep) << "the dodger reacts before the weight comes down";
    EXPECT_EQ(Count("dodger command"), 1);

    // Everything the crush sets off happens within its one call; the runner's pass at the end of
    // that physics step, after its contact reports, starts the queued hurt command.
    const std::vector<std::string> expected = {
        CrushMessage(),
        "hit -3",
        "decreased 3 -> 0 id " + std::to_string(kCrushSceneCode) + " from the hazard",
        "game 10 from the actor",
        "depleted 3 -> 0 id " + std::to_string(kCrushSceneCode) + " from the hazard",
        "game 0 from the actor",
        "lock " + Key(BodyTexts::TumbleLock) + " locked",
        "lock " + Key(BodyTexts::SettleLock) + " locked",
        "command hurt",
        "game 7 from the actor",
    };
    // The whole step is compared in order, so an additional, missing or swapped entry fails. The
    // hit of -3 is what takes the health from 3 to 0.
    EXPECT_EQ(At(crush->fixedStep), expected);
    EXPECT_TRUE(actor->GetModule<ActorSoundPlayer>()->IsPlaying(Sound("ImpactCrush")));
    EXPECT_FALSE(actor->GetModule<ActorSoundPlayer>()->IsPlaying(Sound("Impact")));
    EXPECT_TRUE(balance->Tumbling);
    // None of the three rotation bits may be left, or the body could not tumble freely.
    EXPECT_EQ(Constraints() & kCrushSceneFreezeRotation, 0);
    EXPECT_TRUE(balance->PlaneJoint);
    EXPECT_FALSE(actor->GetModule<LockRegistry>()->IsFree(Key(BodyTexts::SettleLock)));
    EXPECT_TRUE(Ignored());
    EXPECT_GT(mix->Take(), 0.01f) << "the crush is heard in its own frame";
    // Copied out because the coming steps add entries, which can move the trace's storage and
    // leave the pointer dangling.
    const float crushTime = crush->time;

    // A repeat inside the router's window is blocked.
    EXPECT_EQ(MessageRouter::Send(Box(hazard), player, kCrushSceneCode), 4);

    // The hurt command plays its clip: enabled, fading in, its time running, and the animated
    // body part posed as the engine blends the clip's value at its weight with the part's own.
    const auto animation = player->GetComponentInChildren<engine::Animation>();
    const auto bodyPart = animation->transform()->Find("Body");
    const auto hurt = (*animation)["hurt"];
    ASSERT_TRUE(hurt);
    EXPECT_TRUE(hurt->enabled());
    const float firstWeight = hurt->weight();
    float lastWeight = firstWeight, lastTime = hurt->time();
    // The blend starts from the pose the part had before the frame, so that pose has to be kept
    // from one frame to the next.
    Vector3 previousPose = bodyPart->localPosition();
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        Step();
        EXPECT_TRUE(hurt->enabled());
        // The weight may stay level once the fade is done, so equal values pass here, while the
        // time has to move on in each frame.
        EXPECT_GE(hurt->weight(), lastWeight);
        EXPECT_GT(hurt->time(), lastTime) << "playing";
        // A weight above 1 counts as 1, which leaves no share for the earlier pose.
        const float w = std::min(hurt->weight(), 1.0f);
        const Vector3 pose = bodyPart->localPosition();
        // With a weight of 0.25, a clip value of 0.8 and an earlier height of 0.4, the expected
        // height is 0.25 * 0.8 + 0.75 * 0.4 = 0.5.
        EXPECT_NEAR(pose.y, w * Evaluate(*hurt, "localPosition.y") + (1.0f - w) * previousPose.y, 1e-3f);
        EXPECT_NEAR(pose.x, w * Evaluate(*hurt, "localPosition.x") + (1.0f - w) * previousPose.x, 1e-3f);
        lastWeight = hurt->weight();
        lastTime = hurt->time();
        // Updated after the checks, since they need the values of the frame before.
        previousPose = pose;
    }
    EXPECT_GT(lastWeight, firstWeight) << "fading in";
    // The first look has to come before the fade is complete, or the rise checked above would
    // prove nothing.
    EXPECT_LT(firstWeight, 1.0f);

    // The loss sound is heard for its clip's length, then its voice goes back.
    const float clipLength = Sound("ImpactCrush")->Clips.front()->Clip->length();
    // The loop ends 0.05 s before the clip does, so the frame in which the sound stops isn't asked
    // to be audible. Each Take also resets the peak, so every step has to bring new sound.
    while (engine::Time::time() < crushTime + clipLength - 0.05f) {
        Step();
        EXPECT_GT(mix->Take(), 0.0f) << "silent at " << engine::Time::time();
    }
    // From about 0.05 s before the clip's end, 0.2 s lead to about 0.15 s past it.
    StepSeconds(0.2);
    EXPECT_FALSE(actor->GetModule<ActorSoundPlayer>()->IsPlaying(Sound("ImpactCrush")));
    ActorSoundPlayer::VoiceList voices;
    actor->GetModule<ActorSoundPlayer>()->Voices.TryGetValue(Sound("ImpactCrush"), voices);
    EXPECT_TRUE(voices.empty()) << "its voice went back to the pool";
    // Drops the peak left over from the end of the sound, so the exact zero below covers one
    // silent step alone.
    mix->Take();
    Step();
    EXPECT_EQ(mix->Take(), 0.0f) << "nothing plays any more";

    // Tumbling turns the body about world z only; it settles, stands up and is let go.
    float worstTilt = 0.0f;
    // Runs well past the recovery, so the ignored collisions are checked while tumbling and after
    // standing up as well.
    while (engine::Time::time() < 15.0f) {
        Step();
        EXPECT_TRUE(Ignored()) << "at " << engine::Time::time();
        // The tilt is measured during the tumble alone; the frames before and after it don't
        // count.
        if (!balance->Tumbling) continue;
        const Vector3 x = player->transform()->right();
        // The body's right axis should stay on the world's z axis, pointing either way, so the
        // nearer direction counts: 179 degrees from forward is 1 degree from back and gives a tilt
        // of 1.
        worstTilt = std::max(worstTilt, std::min(Vector3::Angle(x, Vector3::forward()), Vector3::Angle(x, Vector3::back())));
    }
    EXPECT_LT(worstTilt, 2.0f);
    const Entry* settled = Find("lock " + Key(BodyTexts::SettleLock) + " free");
    ASSERT_TRUE(settled);
    // The settle lock is held for three seconds from the crush, give or take a few steps.
    EXPECT_NEAR(settled->time - crushTime, 3.0f, 0.05f);
    const Entry* standUp = Find("command " + std::string(BodyTexts::StandUpCommand));
    const Entry* freed = Find("lock " + Key(BodyTexts::TumbleLock) + " free");
    ASSERT_TRUE(standUp && freed);
    // The command to stand up may start in the same step as the release of the tumble lock, but
    // not after it.
    EXPECT_LE(standUp->fixedStep, freed->fixedStep);
    EXPECT_GT(standUp->time, settled->time);
    EXPECT_FALSE(balance->Tumbling);
    // Compared with the full mask, so all three rotation bits must be back, not just one of them.
    EXPECT_EQ(Constraints() & kCrushSceneFreezeRotation, kCrushSceneFreezeRotation);
    EXPECT_FALSE(player->GetComponent<engine::ConfigurableJoint>());
    EXPECT_LT(Vector3::Angle(player->transform()->up(), Vector3::up()), 5.0f);

    // The repeat sent by hand above would show up here as a second entry if it had reached the
    // actor.
    EXPECT_EQ(Count(CrushMessage()), 1);
    EXPECT_EQ(Count("dodger message"), 0);
    EXPECT_TRUE(dodgerProbe->Touched.end() ==
                std::find(dodgerProbe->Touched.begin(), dodgerProbe->Touched.end(), std::string("Weight")))
        << "the weight never touched the dodger";
    EXPECT_EQ(actor->GetModule<HealthLevel>()->Level(), 0);
    for (const auto& line : Errors()) ADD_FAILURE() << line.message;
}

TEST_F(CrushSceneTest, ANudgeAfterTheCrushRestartsTheSettlingWithoutAHealthChange) {
    const Entry* crush = StepUntil(CrushMessage(), 4.0);
    ASSERT_TRUE(crush);
    // The time is copied before the loop below adds entries and may move the one pointed to.
    const float crushTime = crush->time;
    while (engine::Time::time() < crushTime + 1.0f) Step();
    // The nudge comes about 1 s after the crush. Without a restart the lock would open 3 s after
    // the crush, which is 2 s after the nudge and far outside the tolerance.
    const float nudgeTime = engine::Time::time();
    MessageRouter::Send(Box(hazard), player, static_cast<int32_t>(InteractionCode::Nudge));
    ASSERT_TRUE(StepUntil("lock " + Key(BodyTexts::SettleLock) + " free", 6.0));
    EXPECT_NEAR(Find("lock " + Key(BodyTexts::SettleLock) + " free")->time - nudgeTime, 3.0f, 0.05f)
        << "settling starts again at the nudge";
    // The one decrease is the crush itself, so the nudge took no health.
    EXPECT_EQ(Count("decreased"), 1);
    EXPECT_EQ(actor->GetModule<HealthLevel>()->Level(), 0);
}

TEST_F(CrushSceneTest, WithoutTheExactEntryTheHitTableTakesTheLevelFar) {
    // With no entries left the response can't find one for the crush, and the loss grows from 3 to
    // 99: 3 - 99 = -96. The level is not held at zero.
    player->GetComponent<HitResponse>()->Entries.clear();
    ASSERT_TRUE(StepUntil(CrushMessage(), 4.0));
    // The search is by prefix, so the source number and the hazard suffix needn't be spelled out.
    EXPECT_EQ(Count("decreased 3 -> -96"), 1);
    EXPECT_EQ(actor->GetModule<HealthLevel>()->Level(), -96);
}

TEST_F(CrushSceneTest, AWeightRestingOnACreatureFromTheStartSendsNothing) {
    // Off the chain, on top of the dodger, which does not run.
    engine::Object::Destroy(chain->gameObject());
    // With its controller on, the dodger could jump out from under the weight, and the contact
    // under test would be lost.
    dodger->GetComponent<DodgeController>()->set_enabled(false);
    weight->transform()->set_position(dodger->transform()->position() + Vector3(0.0f, 1.0f, 0.0f));
    Step();
    // Tells whether the router keeps a record for the object; the record's content doesn't matter
    // here. A single message to either creature would be enough to fail.
    const auto record = [](const Ref<GameObject>& target) {
        MessageRecord found;
        return MessageRouter::Instance()->Records.TryGetValue(target, found);
    };
    StepSeconds(3.0);
    EXPECT_LT(std::fabs(weight->transform()->position().y - 1.5f), 0.1f) << "it rests where it was put";
    EXPECT_FALSE(record(dodger));
    EXPECT_FALSE(record(player));
    EXPECT_EQ(Count("dodger message"), 0);
}

// The counterpart to the dodger's escape in the first test: it shows that the probe does report
// the weight when the dodger stays, so an empty result there means something.
TEST_F(CrushSceneTest, WithItsControllerDisabledTheDodgerIsTouched) {
    dodger->GetComponent<DodgeController>()->set_enabled(false);
    ASSERT_TRUE(StepUntil(CrushMessage(), 4.0));
    // Gives the weight time to reach the dodger as well, after it has hit the player.
    StepSeconds(0.5);
    EXPECT_EQ(Count("dodger command"), 0);
    EXPECT_NE(std::find(dodgerProbe->Touched.begin(), dodgerProbe->Touched.end(), std::string("Weight")),
              dodgerProbe->Touched.end());
}

} // namespace
} // namespace skarvel
