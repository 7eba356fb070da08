/*
 * Checks how the two dodge controllers spot approaching bodies, predict where they will be and run
 * a reaction command when a prediction falls in a reaction's zone. A crate made by Body is picked
 * up by the actor's sensor and tracked; the controller then weighs it against its reactions and
 * sends the chosen word through the actor's command runner to Words, which finds the probe that
 * logs the run. The tests read that shared log, so loops that reuse the fixture must clear it and
 * the handlers between cases. Reactions are added before the first step, and tests that need exact
 * timing swap in a reaching zone later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/commands/CommandHandler.h"
#include "actors/commands/ICommandProvider.h"
#include "actors/runner/CommandRunner.h"
#include "actors/sensing/ProximitySensor.h"
#include "bodies/dodge/DodgeController.h"
#include "bodies/dodge/DodgeControllerB.h"
#include "engine/console/Console.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/Tags.h"
#include "tests/bodies/BodyFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

/// One run of a reaction command as the actor received it.
struct Reacted {
    // Names are copied out as strings, so an entry stays readable after its actor or crate has
    // been destroyed.
    std::string actor;
    std::string word;
    std::string body;
    Vector3 predicted;
    float time = 0.0f;
};

/// Answers one word on one actor and records its runs; it can refuse the command outright or fail it.
class ReactionProbe : public CommandHandler {
public:
    enum class Mode { Succeed, Fail, Refuse };

    // The log is borrowed by reference and shared by the fixture's probes, so entries appear in
    // the order the commands ran, across actors and words.
    ReactionProbe(const Ref<ActorRoot>& actor, const std::string& word, int32_t channels, std::vector<Reacted>& log)
        : CommandHandler(actor, {}), log_(log) {
        set_Name(word);
        set_Channels(channels);
    }
    Mode mode = Mode::Succeed;
    int attempts = 0;

    bool CanExecute(const std::shared_ptr<Request>&) override {
        // Counted before the answer, so refused commands show up here although they never reach
        // the log.
        ++attempts;
        return mode != Mode::Refuse;
    }
    void Execute(const std::shared_ptr<Request>& request) override {
        // The request is begun and logged before it is settled, so a failed run is in the log as
        // well. The controller passes the body as the first argument and its predicted position as
        // the second.
        Begin(request);
        const auto& args = *request->Args();
        log_.push_back({Actor()->gameObject()->name(), Name(), args[0].As<Ref<engine::GameObject>>()->name(), args[1].As<Vector3>(),
                        engine::Time::time()});
        if (mode == Mode::Fail) Cancel(request);
        else Complete(request);
    }

private:
    std::vector<Reacted>& log_;
};

/// A handler that offers its own zones and lead time.
class ZonedProbe : public ReactionProbe, public IDodgeReaction {
public:
    using ReactionProbe::ReactionProbe;
    // get_Zones hands out a view of this vector, so changing its size makes a span obtained
    // earlier invalid.
    std::vector<DodgeZone> zones;
    std::string get_Command() const override { return Name(); }
    int32_t get_Channels() const override { return Channels(); }
    float get_LeadTime() const override { return 0.1f; }
    std::span<const DodgeZone> get_Zones() const override { return zones; }
};

class Words : public ICommandProvider {
public:
    std::vector<std::shared_ptr<ICommandHandler>> handlers;
    std::shared_ptr<ICommandHandler> FindHandler(const std::string& text, const Ref<ActorRoot>& actor) override {
        // One provider serves several actors, so the word alone is not enough: the handler must
        // also belong to the asking actor. The first match wins, which is why a leftover probe
        // with the same word would hide a newer one. No match gives null.
        for (const auto& handler : handlers)
            if (handler->Name() == text && handler->Actor() == actor) return handler;
        return nullptr;
    }
};

/// Reaches everywhere the tests put bodies.
const DodgeZone kEverywhere{Vector3::zero(), 100.0f};
/// Holds nothing a body can reach: the tests arm it when the moment comes.
const DodgeZone kNowhere{Vector3::zero(), 0.0f};

/// An actor at the origin that does not move, watching crates; one physics step per frame.
class DodgeTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        actor = MakeDodger("Dodger");
        awareness = actor->GetModule<TargetAwareness>();
    }
    /// An actor at the origin with a body that gravity leaves alone, answering the probes' words.
    Ref<ActorRoot> MakeDodger(const std::string& name) {
        // The runner asks the shared provider for handlers, so probes registered later are found
        // too. An actor made with plain MakeActor does not get this provider.
        auto dodger = MakeActor(name);
        dodger->gameObject()->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        dodger->GetModule<CommandRunner>()->AddProvider(words);
        return dodger;
    }

    template <class C>
    Ref<C> Add(const Ref<ActorRoot>& owner) {
        auto dodge = owner->gameObject()->AddComponent<C>();
        // The controllers store their watched tags in different types: the first takes the tag
        // directly, the other a list.
        if constexpr (std::is_same_v<C, DodgeController>) dodge->WatchedTags = Tags::Crate;
        else dodge->WatchedTags = {Tags::Crate};
        dodge->Sensor->TargetCandidate = true;
        return dodge;
    }
    template <class C>
    Ref<C> Add() {
        return Add<C>(actor);
    }
    /// A configured reaction on the word, answered by a new probe.
    template <class C>
    std::shared_ptr<typename C::Reaction> React(const Ref<C>& dodge, const std::string& word, float lead,
                                                std::vector<DodgeZone> zones, int32_t channels = 0) {
        // The probe is registered for the controller's own actor, not the fixture's, so the same
        // word can be used on two actors at once.
        Probe(word, channels, dodge->gameObject()->template GetComponent<ActorRoot>());
        auto reaction = std::make_shared<typename C::Reaction>();
        reaction->Command = word;
        reaction->LeadTime = lead;
        reaction->Zones = std::move(zones);
        // The returned pointer is the same object the controller holds, so a test can change its
        // zones while the controller is running.
        dodge->Reactions.push_back(reaction);
        return reaction;
    }
    std::shared_ptr<ReactionProbe> Probe(const std::string& word, int32_t channels = 0, Ref<ActorRoot> owner = {}) {
        auto probe = std::make_shared<ReactionProbe>(owner ? owner : actor, word, channels, runs);
        words->handlers.push_back(probe);
        return probe;
    }
    /// A crate at (x, y) without gravity moving at velocity.
    Ref<engine::GameObject> Body(const std::string& name, float x, float y, const Vector3& velocity = Vector3::zero(),
                                 const std::string& tag = Tags::Crate) {
        auto object = Make(name);
        object->transform()->set_position(Vector3(x, y, 0.0f));
        object->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
        auto body = object->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        body->set_velocity(velocity);
        object->AddComponent<TaggedObject>()->SetTag(tag);
        return object;
    }
    static void SetVelocity(const Ref<engine::GameObject>& body, const Vector3& velocity) {
        body->GetComponent<engine::Rigidbody>()->set_velocity(velocity);
    }
    /// Steps until the controller tracks count bodies (at most a few frames).
    void StepUntilTracked(const DodgeBehaviour& dodge, int count) {
        // Tracking starts through the sensor and may take more than one step. The loop stops at
        // the first step that reaches the count, so the next Step is the first at which a test
        // expects a decision.
        for (int frame = 0; frame < 5 && dodge.TrackedCount() < count; ++frame) Step();
        ASSERT_EQ(dodge.TrackedCount(), count);
    }

    /// The runs of the controller's reactions at the first step it weighs a crate at (x, y) moving along x;
    /// the controller, the crate and the probes go afterwards.
    size_t RunsAtFirstLook(const Ref<DodgeController>& dodge, float x, float y, float vx) {
        auto crate = Body("Crate", x, y, Vector3(vx, 0, 0));
        StepUntilTracked(*dodge, 1);
        Step();
        const size_t count = runs.size();
        // The controller goes before the crate, then the log and handlers are emptied, so the next
        // case starts with a single controller and probe on the same actor.
        engine::Object::DestroyImmediate(dodge);
        engine::Object::DestroyImmediate(crate);
        runs.clear();
        words->handlers.clear();
        return count;
    }

    Ref<ActorRoot> actor;
    std::shared_ptr<TargetAwareness> awareness;
    std::shared_ptr<Words> words = std::make_shared<Words>();
    std::vector<Reacted> runs;
};

TEST_F(DodgeTest, AZoneAheadIsNeverHitByABodyCrossingToTheOtherSide) {
    struct Case {
        const char* name;
        float x, vx, offsetX;
        bool reacts;
    };
    // Lead 0.3 s: t = 0.32 s, so the fast crate is predicted at x = 2 - 6.4.
    for (const Case& c : {Case{"crossing, zone ahead", 2, -20, 1, false}, Case{"crossing, centred zone", 2, -20, 0, true},
                          Case{"approaching, zone ahead", 5, -5, 1, true}}) {
        SCOPED_TRACE(c.name);
        auto dodge = Add<DodgeController>();
        React(dodge, "dodge", 0.3f, {DodgeZone{Vector3(c.offsetX, 0, 0), 20.0f}});
        EXPECT_EQ(RunsAtFirstLook(dodge, c.x, 0, c.vx), c.reacts ? 1u : 0u);
    }
}

TEST_F(DodgeTest, ZonesFollowTheBodysSideAndTheActorsScale) {
    struct Case {
        const char* name;
        float x, vx, lead, shrink;
        bool pathTest, reacts;
    };
    // The actor is twice as wide: the zone at (3, 1) r 0.5 sits at (+-6, 1) with radius 1.
    actor->transform()->set_localScale(Vector3(2, 1, 1));
    // Bodies fly at y = 1, level with the zone, so only x decides. At 6.8 the body is 0.8 from the
    // centre at 6, inside radius 1 but outside the shrunk one. At 3 it would hit only if the
    // offset were left unscaled. From 13 at -10 for 0.9 s it ends at x = 4 or less, past the
    // zone's span of 5 to 7, so only the path test sees it.
    for (const Case& c : {Case{"right side", 6.8f, 0, 0.3f, 0, false, true},
                          Case{"left side, mirrored", -6.8f, 0, 0.3f, 0, false, true},
                          Case{"offset not scaled", 3, 0, 0.3f, 0, false, false},
                          Case{"radius shrunk", 6.8f, 0, 0.3f, 0.4f, false, false},
                          Case{"through the zone, end point", 13, -10, 0.88f, 0, false, false},
                          Case{"through the zone, whole path", 13, -10, 0.88f, 0, true, true}}) {
        SCOPED_TRACE(c.name);
        auto dodge = Add<DodgeController>();
        dodge->RadiusShrink = c.shrink;
        dodge->PathTest = c.pathTest;
        React(dodge, "dodge", c.lead, {DodgeZone{Vector3(3, 1, 0), 0.5f}});
        EXPECT_EQ(RunsAtFirstLook(dodge, c.x, 1, c.vx), c.reacts ? 1u : 0u);
    }
}

TEST_F(DodgeTest, PredictionStopsDeadBodiesClampsOnlyHorizontalAccelerationAndCapsSpeed) {
    auto dodge = Add<DodgeController>();
    dodge->DefaultMaxSpeed = 40.0f;
    Step();
    struct Case {
        const char* name;
        Vector2 previous, current;
        float limit;
        Vector2 expected;
    };
    // One fixed step is 0.02 s and the horizon 0.5 s.
    for (const Case& c : {Case{"steady", {5, 0}, {5, 0}, 0, {5, 0}},
                          Case{"stopped dead on x", {12, 3}, {0.5f, 3}, 0, {0.5f, 3}},
                          Case{"stopped dead on y", {0, -12}, {0, 0.5f}, 0, {0, 0.5f}},
                          Case{"barely stopped", {9, 0}, {0.5f, 0}, 0, {0.5f - 5, 0}},
                          Case{"speeding up on x, clamped", {0, 0}, {1, 0}, 0, {6, 0}},
                          Case{"speeding up on y, not clamped", {0, 0}, {0, 1}, 0, {0, 26}},
                          Case{"capped by its limit", {30, 0}, {30, 0}, 16, {16, 0}},
                          Case{"capped by the default", {0, 50}, {0, 50}, 0, {0, 40}}}) {
        const Vector2 v = dodge->Predict(c.previous, c.current, 0.5f, c.limit);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.name;
    }
}

TEST_F(DodgeTest, SpeedLimitsComeFromTheFirstMatchingTag) {
    struct Case {
        const char* tag;
        float a, b;
    };
    auto a = Add<DodgeController>();
    auto other = MakeActor("Other");
    auto b = Add<DodgeControllerB>(other);
    // Set to a value neither expected table entry uses, so a result of 7 shows that the tag had no
    // entry.
    a->DefaultMaxSpeed = b->DefaultMaxSpeed = 7.0f;
    Step();
    // The controllers' own tables differ for crates, 16 against 18. Lever is in neither table and
    // falls back to the default.
    for (const Case& c : {Case{Tags::Player, 16, 16}, Case{Tags::Ball, 60, 60}, Case{Tags::Boulder, 20, 20},
                          Case{Tags::Crate, 16, 18}, Case{Tags::Lever, 7, 7}}) {
        auto object = Make(c.tag);
        object->AddComponent<TaggedObject>()->SetTag(c.tag);
        EXPECT_EQ(a->SpeedLimitOf(ObjectTags::GetTagSet(object)), c.a) << c.tag;
        EXPECT_EQ(b->SpeedLimitOf(ObjectTags::GetTagSet(object)), c.b) << c.tag;
    }
    // The actor's own cap is that of its tags, read when it is enabled.
    actor->gameObject()->AddComponent<TaggedObject>()->SetTag(Tags::Ball);
    // The tag was added after the controller had been enabled, so it must be switched off and on
    // to read the new cap.
    a->set_enabled(false);
    a->set_enabled(true);
    EXPECT_EQ(a->ownMaxSpeed, 60.0f);
}

TEST_F(DodgeTest, IgnoredBodiesAreTrackedButNeitherNoticedNorReactedTo) {
    // Chances of 0 and 1 take the luck out of the decision: the crate is certainly noticed or
    // certainly ignored, yet it is tracked in both cases.
    for (float chance : {0.0f, 1.0f}) {
        SCOPED_TRACE(chance);
        auto dodge = Add<DodgeController>();
        dodge->IgnoreChance = chance;
        React(dodge, "duck", 0.2f, {kEverywhere});
        auto crate = Body("Crate", 4, 0, Vector3(-1, 0, 0));
        StepUntilTracked(*dodge, 1);
        Step(5);
        EXPECT_EQ(awareness->IsKnown(crate), chance == 0.0f);
        EXPECT_EQ(runs.empty(), chance == 1.0f);
        // Moved far out of reach rather than destroyed, so the release has to come from the scans
        // noticing that it is gone.
        crate->transform()->set_position(Vector3(100, 0, 0));
        Step(2);
        EXPECT_EQ(dodge->TrackedCount(), 0) << "released by the scans";
        EXPECT_FALSE(awareness->IsKnown(crate));
        engine::Object::DestroyImmediate(dodge);
        engine::Object::DestroyImmediate(crate);
        runs.clear();
    }
}

TEST_F(DodgeTest, TheShortestLeadTimeIsTriedForEveryBodyFirst) {
    auto dodge = Add<DodgeController>();
    // Listed long first; the near crate sits in the jump's zone only, the far one reaches the duck's only.
    React(dodge, "jump", 0.5f, {DodgeZone{Vector3(3, 0, 0), 0.5f}});
    // The duck looks 0.22 s ahead, so the far crate, starting at 10 with speed -10, is predicted
    // near 7.6, inside 7.5 to 8.5. The jump could already run for the near crate, but the duck has
    // the shorter lead and is checked against both bodies first.
    React(dodge, "duck", 0.2f, {DodgeZone{Vector3(8, 0, 0), 0.5f}});
    Body("Near", 3, 0);
    Body("Far", 10, 0, Vector3(-10, 0, 0));
    StepUntilTracked(*dodge, 2);
    Step();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].word + " " + runs[0].body, "duck Far");
    // The duck is now cooling down, so the jump gets its turn. Cooldowns belong to a reaction, not
    // to the whole controller.
    Step();
    ASSERT_EQ(runs.size(), 2u) << "with GlobalCooldown 0 the other reaction runs at once";
    EXPECT_EQ(runs[1].word + " " + runs[1].body, "jump Near");
}

TEST_F(DodgeTest, AReactionUsedAtTenWaitsUntilThirteen) {
    auto dodge = Add<DodgeController>();
    auto duck = React(dodge, "duck", 0.2f, {kNowhere});
    Body("Crate", 4, 0);
    StepUntilTracked(*dodge, 1);
    // The crate is already tracked but no zone can reach it, so nothing runs while the clock
    // advances; the zone is opened only once the time is right.
    StepSeconds(10.0 - engine::Time::time());
    duck->Zones = {kEverywhere};
    Step();
    ASSERT_EQ(runs.size(), 1u);
    const float first = runs[0].time;
    EXPECT_NEAR(first, 10.0f, 0.03f);
    // Up to the last step before three seconds have passed.
    while (engine::Time::time() + 0.02f < first + 3.0f - 0.001f) Step();
    EXPECT_EQ(runs.size(), 1u) << "refused before 13, ran at " << runs.back().time;
    Step(2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1].time, first + 3.0f, 0.03f);
}

TEST_F(DodgeTest, OnlyASucceededReactionStartsItsCooldown) {
    struct Case {
        ReactionProbe::Mode mode;
        int attempts;
    };
    // Five steps with the crate in reach give five attempts if nothing starts the cooldown. After
    // a success the reaction is not even offered to the handler again, so its attempts stay at 1
    // and one cooldown is stored.
    for (const Case& c : {Case{ReactionProbe::Mode::Refuse, 5}, Case{ReactionProbe::Mode::Fail, 5},
                          Case{ReactionProbe::Mode::Succeed, 1}}) {
        SCOPED_TRACE(c.attempts);
        auto dodge = Add<DodgeController>();
        auto duck = React(dodge, "duck", 0.2f, {kNowhere});
        // React has just added its probe at the end of the list, so the last handler is the one
        // this case controls.
        auto probe = std::static_pointer_cast<ReactionProbe>(words->handlers.back());
        probe->mode = c.mode;
        auto crate = Body("Crate", 4, 0);
        StepUntilTracked(*dodge, 1);
        duck->Zones = {kEverywhere};
        Step(5);
        EXPECT_EQ(probe->attempts, c.attempts) << "a rejected or failed reaction is tried again the next step";
        EXPECT_EQ(dodge->cooldownUntil.Count(), c.mode == ReactionProbe::Mode::Succeed ? 1 : 0);
        engine::Object::DestroyImmediate(dodge);
        engine::Object::DestroyImmediate(crate);
        words->handlers.clear();
    }
}

TEST_F(DodgeTest, DisablingForgetsEveryBodyAndTheNextStartRegistersAgain) {
    auto dodge = Add<DodgeController>();
    auto duck = React(dodge, "duck", 0.2f, {kNowhere});
    auto sensor = actor->GetModule<ProximitySensor>();
    auto a = Body("A", 4, 0);
    auto b = Body("B", -4, 0);
    StepUntilTracked(*dodge, 2);
    ASSERT_TRUE(awareness->IsKnown(a) && awareness->IsKnown(b));

    dodge->set_enabled(false);
    EXPECT_EQ(dodge->TrackedCount(), 0);
    EXPECT_FALSE(awareness->IsKnown(a) || awareness->IsKnown(b));
    EXPECT_EQ(sensor->QueryCount(), 0);
    EXPECT_FALSE(dodge->queryRegistered);

    dodge->set_enabled(true);
    EXPECT_EQ(sensor->QueryCount(), 0) << "enabling alone registers nothing";
    // Opened only after the restart, so a run in the log must come from the new registration and
    // not from before the controller was disabled.
    duck->Zones = {kEverywhere};
    StepUntilTracked(*dodge, 2);
    EXPECT_EQ(sensor->QueryCount(), 1);
    Step();
    // Two bodies are in reach but there is one reaction, and its first run puts it on cooldown, so
    // one entry is expected.
    EXPECT_EQ(runs.size(), 1u) << "watching again";
}

TEST_F(DodgeTest, ReactionWordsNeedHandlersThatOfferZones) {
    auto zoned = std::make_shared<ZonedProbe>(actor, "zoned", 1, runs);
    zoned->zones = {kEverywhere};
    words->handlers.push_back(zoned);
    Probe("plain");
    auto dodge = Add<DodgeController>();
    // Three outcomes in one list: a handler without zones, a word with no handler, and a handler
    // that implements IDodgeReaction. Only the last becomes a reaction.
    dodge->ReactionCommands = {"plain", "missing", "zoned"};
    auto unanswered = std::make_shared<DodgeController::Reaction>();
    unanswered->Command = "nobody";
    dodge->Reactions = {unanswered};
    // Emptied before the first step because the words are looked up once the controller starts
    // running, and the messages from that lookup are counted below.
    engine::Console::Clear();
    Body("Crate", 4, 0);
    StepUntilTracked(*dodge, 1);
    ASSERT_EQ(dodge->reactionList.size(), 1u);
    // The list holds interface pointers, and the interface is the probe's second base, so the
    // probe is cast before the addresses are compared.
    EXPECT_EQ(dodge->reactionList[0].get(), static_cast<IDodgeReaction*>(zoned.get()));
    std::vector<std::string> messages;
    for (const engine::ConsoleLine& line : engine::Console::Lines())
        if (line.message.find("reaction") != std::string::npos) messages.push_back(line.message);
    ASSERT_EQ(messages.size(), 2u) << "one line for each unusable word, none for the configured reaction";
    EXPECT_NE(messages[0].find("plain"), std::string::npos);
    EXPECT_NE(messages[1].find("missing"), std::string::npos);
    Step();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].word, "zoned");

    auto idle = MakeActor("Idle");
    auto none = Add<DodgeController>(idle);
    none->ReactionCommands = {"missing"};
    Body("Other", -4, 0);
    Step(3);
    EXPECT_EQ(idle->GetModule<ProximitySensor>()->QueryCount(), 0) << "without reactions nothing is watched";
}

/// Both controllers predict a body from its velocity one step earlier, whatever it was when first seen.
TEST_F(DodgeTest, BodiesArePredictedFromTheirLastStepsVelocity) {
    struct Case {
        const char* name;
        bool second;
        float acceleration;
    };
    // The horizon is the lead time plus one fixed step: 0.5 + 0.02 = 0.52 s.
    const float t = 0.5f + 0.02f;
    for (const Case& c : {Case{"B, steady 5", true, 0}, Case{"B, accelerating 8", true, 8},
                          Case{"first, steady 5", false, 0}, Case{"first, accelerating 8", false, 8}}) {
        SCOPED_TRACE(c.name);
        Ref<DodgeBehaviour> dodge;
        std::shared_ptr<DodgeController::Reaction> jump;
        if (c.second) {
            auto b = Add<DodgeControllerB>();
            jump = React(b, "jump", 0.5f, {kNowhere});
            dodge = b;
        } else {
            auto a = Add<DodgeController>();
            jump = React(a, "jump", 0.5f, {kNowhere});
            dodge = a;
        }
        // First seen at rest; then 5 u/s towards the actor at once, or speeding up from rest.
        auto crate = Body("Crate", 12, 0);
        StepUntilTracked(*dodge, 1);
        // In the steady cases the speed jumps from 0 to -5 at the first frame. If the velocity
        // from the first sighting were kept as the previous one, that jump would still count as
        // acceleration at the last frame.
        float v = c.acceleration == 0 ? -5.0f : 0.0f;
        for (int frame = 0; frame < 6; ++frame) {
            if (c.acceleration != 0) v -= c.acceleration * 0.02f;
            SetVelocity(crate, Vector3(v, 0, 0));
            // Five frames pass unarmed, so the run in the sixth already has a settled velocity
            // from the step before.
            if (frame == 5) jump->Zones = {kEverywhere};
            // Read before the step, because the prediction starts from where the crate is before
            // this step moves it.
            const Vector3 s = crate->transform()->position();
            Step();
            if (frame < 5) continue;
            ASSERT_EQ(runs.size(), 1u);
            // The mean of the current velocity and the one predicted with the acceleration.
            const float expected = s.x + (v - 0.5f * c.acceleration * t) * t;
            EXPECT_NEAR(runs[0].predicted.x, expected, 1e-3f);
            EXPECT_NEAR(runs[0].predicted.y, 0.0f, 1e-4f);
        }
        engine::Object::DestroyImmediate(dodge);
        engine::Object::DestroyImmediate(crate);
        runs.clear();
        words->handlers.clear();
    }
}

TEST_F(DodgeTest, TheSecondControllerDecidesAsTheFirstWithTheSameWeights) {
    for (bool pathTest : {false, true}) {
        SCOPED_TRACE(pathTest);
        // Two actors in one place, moving together, watching the same crates.
        auto other = MakeDodger("Other");
        auto a = Add<DodgeController>();
        auto b = Add<DodgeControllerB>(other);
        // The second controller's own crate limit is 18; with 16 it matches the first, and any
        // remaining difference comes from the decisions themselves.
        b->SpeedLimits = {DodgeControllerB::SpeedLimit(Tags::Crate, 16.0f)};
        const std::vector<DodgeZone> high{DodgeZone{Vector3(0.5f, 1.5f, 0), 1.0f}};
        const std::vector<DodgeZone> low{DodgeZone{Vector3(1, 0, 0), 1.2f}, DodgeZone{Vector3(-0.5f, 0, 0), 0.8f}};
        for (DodgeBehaviour* dodge : {static_cast<DodgeBehaviour*>(a.Get()), static_cast<DodgeBehaviour*>(b.Get())}) {
            dodge->PathTest = pathTest;
            // Short enough for reactions to repeat within the 80 steps, which last 1.6 s, so the
            // comparison also covers what happens after cooldowns.
            dodge->ReactionCooldown = 0.3f;
        }
        React(a, "duck", 0.2f, high);
        React(a, "jump", 0.4f, low, 1);
        React(b, "duck", 0.2f, high);
        React(b, "jump", 0.4f, low, 1);
        // Straight in, falling, past the crate cap, rising, and one that passes overhead.
        const std::vector<Ref<engine::GameObject>> crates{
            Body("In", 9, 0.2f, Vector3(-6, 0, 0)), Body("Drop", 2, 8, Vector3(0, -4, 0)),
            Body("Fast", -10, 0.5f, Vector3(17, 0, 0)), Body("Rise", -3, -5, Vector3(0.5f, 6, 0)),
            Body("Over", 6, 2.5f, Vector3(-8, 0, 0))};
        const std::vector<Ref<engine::Rigidbody>> bodies{actor->GetComponent<engine::Rigidbody>(),
                                                         other->GetComponent<engine::Rigidbody>()};
        for (int frame = 0; frame < 80; ++frame) {
            // Every speed changes each step, so the accelerations count.
            for (const auto& crate : crates) SetVelocity(crate, crate->GetComponent<engine::Rigidbody>()->velocity() * 1.003f);
            // Both actors get the same slowly growing velocity, so they stay together while their
            // own movement also enters the predictions.
            for (const auto& body : bodies) body->set_velocity(Vector3(0.01f * frame, -0.005f * frame, 0));
            Step();
        }
        std::vector<Reacted> first, second;
        for (const Reacted& run : runs) (run.actor == "Dodger" ? first : second).push_back(run);
        // Without this minimum, two empty logs would count as agreement. The equal sizes checked
        // next let the loop index both lists.
        ASSERT_GE(first.size(), 3u);
        ASSERT_EQ(first.size(), second.size());
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].word + " " + first[i].body, second[i].word + " " + second[i].body) << i;
            EXPECT_EQ(first[i].time, second[i].time) << i;
            EXPECT_NEAR(first[i].predicted.x, second[i].predicted.x, 1e-4f) << i;
            EXPECT_NEAR(first[i].predicted.y, second[i].predicted.y, 1e-4f) << i;
        }
        for (const auto& crate : crates) engine::Object::DestroyImmediate(crate);
        engine::Object::DestroyImmediate(a);
        // Removing the whole second actor takes its controller along; the next pass creates a new
        // one.
        engine::Object::DestroyImmediate(other->gameObject());
        // The first actor is kept and has drifted during the run, so it goes back to the origin
        // for both to start in one place again.
        actor->transform()->set_position(Vector3::zero());
        runs.clear();
        words->handlers.clear();
    }
}

} // namespace
} // namespace skarvel::testing
