/*
 * Strikes at physics objects around an actor and checks what they feel, hear and report back,
 * first by calling ImpulseModule directly and then through a running AttackAction with its
 * wind-up, strikes, follow-up commands, sounds and effects. Targets carry an Answerer: its fixed
 * reply becomes flags in the strike's result, and its list of codes shows how many messages
 * reached it. Flags and messages can be read right after a direct strike, but a push is read from
 * the velocity after a Step. Targets that outlive a case would be struck again by the next, so the
 * loops destroy or reset them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/attack/AttackAction.h"
#include "actions/attack/ImpulseModule.h"
#include "actions/targets/TargetRequest.h"
#include "actors/components/SceneSingleton.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "actors/sensing/LayerFilter.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/messages/IMessageHandler.h"
#include "framework/physics/PhysicsObject.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

/// Answers every code with fixed flags and keeps the codes it saw.
class Answerer : public engine::MonoBehaviour, public IMessageHandler {
public:
    // Zero adds no response flag to the result of a strike.
    int32_t answer = 0;
    std::vector<int32_t> codes;
    int32_t HandleMessage(const engine::Box&, int32_t code) override {
        codes.push_back(code);
        return answer;
    }
};

class AttackTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Boar");
        // Kinematic, so that neither gravity nor contacts move the attacker while the tests place
        // their targets at fixed distances from it.
        actor->gameObject()->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        actor->gameObject()->AddComponent<engine::BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
        Step();
        impulse = actor->GetModule<ImpulseModule>();
    }
    /// A small dynamic body at position; it answers messages with answer.
    Ref<engine::Rigidbody> Body(const std::string& name, Vector3 position, int32_t answer = 0) {
        auto object = Thing(name, position, answer);
        auto body = object->AddComponent<engine::Rigidbody>();
        // Without gravity, vertical speed can come only from the test itself or from a strike.
        body->set_useGravity(false);
        return body;
    }
    /// A small static object at position.
    Ref<engine::GameObject> Thing(const std::string& name, Vector3 position, int32_t answer = 0, bool trigger = false) {
        auto object = Make(name);
        object->transform()->set_position(position);
        auto collider = object->AddComponent<engine::SphereCollider>();
        // Almost a point, so that the position alone decides which hit spheres touch the object.
        // At the edge of the reach it adds no more than 0.02.
        collider->set_radius(0.02f);
        collider->set_isTrigger(trigger);
        object->AddComponent<Answerer>()->answer = answer;
        // Brings the new position into the physics scene, so that a strike finds the object there
        // without a step in between.
        engine::Physics::SyncTransforms();
        return object;
    }
    static void Tag(const Ref<engine::GameObject>& object, const char* tag) {
        object->AddComponent<TagListSource>()->Tags = {tag};
    }
    void FaceLeft() { actor->transform()->set_eulerAngles({0, 270, 0}); }
    // Strikes once with the default spheres, by default with a force of 90 along +x. A set passed
    // as exclude collects the struck bodies, so handing the same set to the next call keeps them
    // from being pushed again; hits receives the objects found.
    AreaHitFlags Strike(ImpulseModule::ObjectSet* exclude = nullptr, ImpulseModule::ObjectList* hits = nullptr,
                        float force = 90.0f, Vector3 direction = {1, 0, 0}) {
        return impulse->ApplyAreaImpulse(0x4008FC, DefaultSpheres(), exclude, true, hits, false, force, direction);
    }
    static const ImpulseModule::Spheres& DefaultSpheres() {
        // Static, because the caller receives a reference that has to stay valid after the call.
        static const AttackAction defaults;
        return defaults.get_HitSpheres();
    }
    /// An action under the word that keeps what it hears; named before it registers.
    Ref<NoteAction> Listener(const std::string& word) {
        return AddNamedAction<NoteAction>(actor->gameObject(), word);
    }
    static int32_t Codes(const Ref<engine::GameObject>& object) {
        return static_cast<int32_t>(object->GetComponent<Answerer>()->codes.size());
    }

    Ref<ActorRoot> actor;
    std::shared_ptr<ImpulseModule> impulse;
};

struct SphereCase {
    const char* name;
    bool left;
    float scale;
    Vector3 position;
    bool found;
};

TEST_F(AttackTest, DefaultSpheresMirrorAndScaleWithTheActor) {
    // The cases bracket the reach along x. At scale 1 an object of radius 0.02 at 1.6 is missed,
    // so the reach is below 1.58. At scale 2 one at 2.9 is found and one at 3.2 missed, which puts
    // the reach between 2.88 and 3.18, or 1.44 and 1.59 per unit of scale.
    for (const SphereCase& c : {SphereCase{"upper", false, 1, {0.75f, 0.5f, 0}, true},
                                SphereCase{"middle", false, 1, {1, 0, 0}, true},
                                SphereCase{"lower", false, 1, {0.75f, -0.5f, 0}, true},
                                SphereCase{"past the reach", false, 1, {1.6f, 0, 0}, false},
                                SphereCase{"behind", false, 1, {-1, 0, 0}, false},
                                SphereCase{"left, ahead", true, 1, {-1, 0, 0}, true},
                                SphereCase{"left, behind", true, 1, {1, 0, 0}, false},
                                SphereCase{"scale 2", false, 2, {2.9f, 0, 0}, true},
                                SphereCase{"scale 2, past", false, 2, {3.2f, 0, 0}, false}}) {
        // A yaw of 90 faces the actor along +x and 270 along -x, which must carry the spheres to
        // the other side.
        actor->transform()->set_eulerAngles({0, c.left ? 270.0f : 90.0f, 0});
        actor->transform()->set_localScale(Vector3::one() * c.scale);
        auto thing = Thing("Thing", c.position);
        ImpulseModule::ObjectList hits;
        const AreaHitFlags flags = Strike(nullptr, &hits);
        EXPECT_EQ(hits.size(), c.found ? 1u : 0u) << c.name;
        EXPECT_EQ(flags, c.found ? AreaHitFlags::TouchedSolid : AreaHitFlags::None) << c.name;
        engine::Object::DestroyImmediate(thing);
    }
}

TEST_F(AttackTest, BodiesShareTheForceOncePerStrike) {
    // This body lies in two spheres but must count once. Counted twice it would make four shares
    // of 90 / 4 = 22.5 instead of three of 30, and it would hear the code twice.
    auto twice = Body("InTwoSpheres", {0.8f, 0.25f, 0});
    twice->set_velocity({0, 5, 0});
    auto plain = Body("Plain", {1, 0, 0});
    auto heavy = Body("Heavy", {0.75f, -0.5f, 0});
    heavy->gameObject()->AddComponent<PhysicsObject>()->ImpulseFactor = 2.0f;
    EXPECT_EQ(Strike(), AreaHitFlags::PushedBody);
    Step();
    // 90 shared by three, times each body's factor; the attacker is no player, so old motion is dropped.
    EXPECT_NEAR(twice->velocity().x, 30.0f, 1e-3f);
    EXPECT_NEAR(twice->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(plain->velocity().x, 30.0f, 1e-3f);
    EXPECT_NEAR(heavy->velocity().x, 60.0f, 1e-3f);
    EXPECT_EQ(Codes(twice->gameObject()), 1);
    EXPECT_EQ(twice->gameObject()->GetComponent<Answerer>()->codes[0], 0x4008FC);
}

TEST_F(AttackTest, EarlierStrikesBodiesAreNotPushedAgainButStillShare) {
    auto first = Body("First", {1, 0, 0});
    ImpulseModule::ObjectSet hitSet;
    Strike(&hitSet);
    Step();
    // Stopped by hand, so that a second push would show as new speed.
    first->set_velocity({});
    auto second = Body("Second", {0.75f, 0.5f, 0});
    // Two bodies divide the force, 90 / 2 = 45, although the first one is already in the set and
    // gets no part of it.
    Strike(&hitSet);
    Step();
    EXPECT_NEAR(first->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(second->velocity().x, 45.0f, 1e-3f) << "the share counts the body of the first strike";
}

TEST_F(AttackTest, OnlyANonPlayerAttackerStopsBodiesAndPausesMovableOnes) {
    auto crate = Body("Crate", {1, 0, 0});
    // The tag makes a strike of this attacker pause collisions between the two bodies. The pause
    // is in place as soon as Strike returns, before any step, and 0.6 seconds outlast it.
    Tag(crate->gameObject(), Tags::Movable);
    crate->set_velocity({0, 5, 0});
    Strike();
    const auto own = actor->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(CollisionIgnore::IsIgnored(own, crate));
    Step();
    EXPECT_NEAR(crate->velocity().y, 0.0f, 1e-3f);
    StepSeconds(0.6);
    EXPECT_FALSE(CollisionIgnore::IsIgnored(own, crate)) << "the pause lasts half a second";

    Tag(actor->gameObject(), Tags::Player);
    crate->set_velocity({0, 5, 0});
    Strike();
    EXPECT_FALSE(CollisionIgnore::IsIgnored(own, crate));
    Step();
    EXPECT_NEAR(crate->velocity().y, 5.0f, 1e-3f);
}

TEST_F(AttackTest, AnswersAndObjectsWithoutBodiesSetTheirFlags) {
    // The collider decides between the solid and the trigger flag, and the bits of the answer add
    // theirs on top: 0x400 gives Damaged, 0x8000 Defeated, and the two bits of 0x30000 both
    // responses. An answer of 0 leaves the touch alone.
    const struct {
        int32_t answer;
        bool trigger;
        AreaHitFlags flags;
    } cases[] = {
        {0, false, AreaHitFlags::TouchedSolid},
        {0, true, AreaHitFlags::TouchedTrigger},
        {0x400, true, AreaHitFlags::TouchedTrigger | AreaHitFlags::Damaged},
        {0x8000, false, AreaHitFlags::TouchedSolid | AreaHitFlags::Defeated},
        {0x30000, true, AreaHitFlags::TouchedTrigger | AreaHitFlags::ResponseA | AreaHitFlags::ResponseB},
    };
    for (const auto& c : cases) {
        auto thing = Thing("Thing", {1, 0, 0}, c.answer, c.trigger);
        EXPECT_EQ(Strike(), c.flags) << std::hex << c.answer;
        engine::Object::DestroyImmediate(thing);
    }
}

class AttackRoutineTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        attack = AddAction<AttackAction>(actor->gameObject(), "Attack");
        // No turn and no wind-up, so that the first strike falls within the first step after Run,
        // where several tests look for it.
        attack->TurnFirst = false;
        attack->WindUp = 0.0f;
        Step();
    }
    std::shared_ptr<Request> Run() { return Started(*attack, CommandWords::Attack); }
    Ref<AttackAction> attack;
};

TEST_F(AttackRoutineTest, StrikeDurationAndStopOnFirstHitDecideTheStrikes) {
    auto target = Body("Target", {1, 0, 0});
    // Without a duration there is one strike. A window of 0.1 seconds with repeats gives five or
    // six, about one every 0.02 seconds, and the range leaves room for a strike at the window's
    // edge. StopOnFirstHit ends the same window after one.
    const struct {
        float duration;
        bool repeat, stopOnFirst;
        int minStrikes, maxStrikes;
    } cases[] = {
        {0.0f, false, false, 1, 1},
        {0.1f, true, false, 5, 6},
        {0.1f, true, true, 1, 1},
        {0.1f, false, false, 1, 1},  // one hit, then the hit set leaves nothing new
    };
    for (const auto& c : cases) {
        attack->StrikeDuration = c.duration;
        attack->RepeatHits = c.repeat;
        attack->StopOnFirstHit = c.stopOnFirst;
        attack->HitCode = 0x8000000 | 0x8FC;  // the signal category is never throttled
        attack->Force = 0.0f;                 // keeps the target in reach
        target->transform()->set_position({1, 0, 0});
        target->set_velocity({});
        engine::Physics::SyncTransforms();
        auto& codes = target->gameObject()->GetComponent<Answerer>()->codes;
        codes.clear();
        auto request = Run();
        // Longer than the longest window of 0.1 seconds, so the request has finished by the
        // checks.
        StepSeconds(0.3);
        EXPECT_GE(static_cast<int>(codes.size()), c.minStrikes) << c.duration << c.repeat << c.stopOnFirst;
        EXPECT_LE(static_cast<int>(codes.size()), c.maxStrikes) << c.duration << c.repeat << c.stopOnFirst;
        EXPECT_EQ(request->State(), Request::Succeeded);
    }
}

TEST_F(AttackRoutineTest, TheVerticalPartFlipsOnlyInTheAirWhenAsked) {
    auto ground = actor->GetModule<GroundContactModule>();
    // The values are flip, grounded and whether the push goes up. The default push has an upward
    // part; it turns around only for flip without ground, while flip on the ground and no flip in
    // the air leave it upward.
    for (const auto& [flip, grounded, up] : {std::tuple{true, false, false}, {true, true, true}, {false, false, true}}) {
        auto target = Body("Target", {1, 0, 0});
        attack->FlipWhenAirborne = flip;
        ground->groundedOverride = grounded;
        Run();
        Step();
        EXPECT_EQ(target->velocity().y > 0.0f, up) << flip << grounded;
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(AttackRoutineTest, FollowUpsCompleteTheRequestAndRunPerBody) {
    auto heard = Listener("heard");
    auto answered = Listener("answered");
    auto tagged = Listener("marked");
    Step();
    attack->HitCommand = "heard";
    attack->ResponseCommandA = "answered";
    attack->EndTag = Tags::Movable;
    attack->EndTagCommand = "marked";

    // A answers with both response bits and B with none. The hit command therefore runs twice,
    // once per body with one argument, but the response command once. A also has the end tag, to
    // show that its command stays out when follow-ups have run.
    auto a = Body("A", {1, 0, 0}, 0x30000);
    auto b = Body("B", {0.75f, 0.5f, 0});
    Tag(a->gameObject(), Tags::Movable);
    auto request = Run();
    Step();
    ASSERT_EQ(heard->Heard.size(), 2u);
    for (const auto& sub : heard->Heard) EXPECT_EQ(sub->Args()->size(), 1u);
    EXPECT_EQ(answered->Heard.size(), 1u) << "response B without its command falls back to A";
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_TRUE(tagged->Heard.empty()) << "a follow-up ended the attack before its end";

    // Only a damaged object without a body: the hit command once, without arguments.
    engine::Object::DestroyImmediate(a->gameObject());
    engine::Object::DestroyImmediate(b->gameObject());
    heard->Heard.clear();
    Thing("Dummy", {1, 0, 0}, 0x400);
    Run();
    Step();
    ASSERT_EQ(heard->Heard.size(), 1u);
    EXPECT_TRUE(heard->Heard[0]->Args()->empty());
}

TEST_F(AttackRoutineTest, EndTagCommandRunsPerTaggedObjectAfterAMiss) {
    auto tagged = Listener("marked");
    Step();
    attack->EndTag = Tags::Movable;
    attack->EndTagCommand = "marked";
    // A trigger that answers 0 sets off no follow-up, so the attack runs to its end as a miss. The
    // object was still touched, and its tag brings one end command.
    auto trigger = Thing("Trigger", {1, 0, 0}, 0, true);
    Tag(trigger, Tags::Movable);
    auto request = Run();
    Step(2);
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_EQ(tagged->Heard.size(), 1u);
}

TEST_F(AttackRoutineTest, LosingTheGroundModeDuringTheWindUpCancels) {
    auto target = Body("Target", {1, 0, 0});
    auto ground = actor->GetModule<GroundContactModule>();
    ground->groundedOverride = true;
    attack->GroundMode = 1;
    // Long enough that the ground is lost after two frames while the wind-up still runs. The 0.3
    // seconds that follow outlast it, so a strike that was not cancelled would have left a code.
    attack->WindUp = 0.2f;
    auto request = Run();
    Step(2);
    ground->groundedOverride = false;
    StepSeconds(0.3);
    EXPECT_EQ(request->State(), Request::Failed);
    EXPECT_TRUE(target->gameObject()->GetComponent<Answerer>()->codes.empty());
}

TEST_F(AttackRoutineTest, TheFirstSolidHitPlaysOneSoundByItsSurfaceAndAMissWaitsForTheEnd) {
    const std::string word = attack->Name();
    const auto named = [&](const char* suffix) { return word + suffix; };
    // Each row leaves out the sound that won the row before or changes the target, to walk down
    // the order of choice: for surface 450 first _hit450, then _hit400, then _hit. Damage also
    // gives _hit, a mere touch _touch, and a trigger _miss. The miss suffix stands last in every
    // row, because the check during the strikes reads the last sound.
    const struct {
        const char* label;
        bool body;        // a dynamic body, else a static object
        int32_t answer;   // what the struck object answers
        bool trigger;
        std::vector<const char*> registered;
        const char* expected;
    } cases[] = {
        {"the surface id first", true, 0, false, {"_hit450", "_hit400", "_hit", "_touch", "_miss"}, "_hit450"},
        {"then the id's base", true, 0, false, {"_hit400", "_hit", "_touch", "_miss"}, "_hit400"},
        {"then the hit suffix for a pushed body", true, 0, false, {"_hit", "_touch", "_miss"}, "_hit"},
        {"the hit suffix for damage", false, 0x400, false, {"_hit", "_touch", "_miss"}, "_hit"},
        {"the second suffix for a touch only", false, 0, false, {"_hit", "_touch", "_miss"}, "_touch"},
        {"triggers only: the miss, at the end", false, 0, true, {"_hit", "_touch", "_miss"}, "_miss"},
    };
    auto player = actor->GetModule<ActorSoundPlayer>();
    attack->StrikeDuration = 0.1f;
    attack->RepeatHits = true;
    attack->HitCode = 0x8000000 | 0x8FC;  // never throttled, so every strike reaches the object
    attack->Force = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto target = c.body ? Body("Target", {1, 0, 0}, c.answer)->gameObject() : Thing("Target", {1, 0, 0}, c.answer, c.trigger);
        // The static targets get no surface id, so they can match only the plain suffixes.
        if (c.body) target->AddComponent<PhysicsObject>()->Surface = 450;
        std::vector<std::pair<std::string, std::shared_ptr<SoundSettings>>> sounds;
        for (const char* suffix : c.registered) sounds.emplace_back(suffix, AddSound(*actor, named(suffix)));
        const auto voices = [&] {
            std::vector<size_t> counts;
            for (const auto& [suffix, sound] : sounds) counts.push_back(VoicesOf(*actor, sound));
            return counts;
        };

        auto request = Run();
        Step();
        EXPECT_EQ(VoicesOf(*actor, sounds.back().second), 0u) << "no miss while strikes go on";
        StepSeconds(0.3);
        EXPECT_EQ(request->State(), Request::Succeeded);
        // One voice for the expected sound and none for the others, although the repeated strikes
        // hit the target several times.
        std::vector<size_t> expected;
        for (const auto& [suffix, sound] : sounds) expected.push_back(suffix == c.expected ? 1u : 0u);
        EXPECT_EQ(voices(), expected) << "in the order registered";

        // Sounds left registered would decide the next row: _hit450 from the first row would win
        // the second as well. Stopping them also brings the voice counts back to zero.
        for (const auto& [suffix, sound] : sounds) {
            player->Stop(sound);
            player->Unregister(named(suffix.c_str()));
        }
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(AttackRoutineTest, EachHitEffectSpawnsOnceFacingTheAttackersWay) {
    auto scene = Make("Settings")->AddComponent<SceneSingleton>();
    std::vector<Ref<engine::GameObject>> prefabs;
    for (const char* tag : {Tags::Movable, Tags::Creature, Tags::Player}) {
        auto prefab = Make(std::string("Effect") + tag);
        // Far below the actor, so that the prefab is never near the struck objects or mistaken for
        // a spawned effect at the reach.
        prefab->transform()->set_position({0, -50, 0});
        scene->HitEntries.push_back(HitEffectEntry{tag, prefab});
        prefabs.push_back(prefab);
    }
    attack->SpawnHitEffects = true;
    attack->StrikeDuration = 0.1f;
    attack->RepeatHits = true;
    attack->HitCode = 0x8000000 | 0x8FC;
    attack->Force = 0.0f;
    // Finds spawned effects by the exact clone name, which leaves out the prefab itself.
    const auto clones = [](const Ref<engine::GameObject>& prefab) {
        std::vector<Ref<engine::Transform>> found;
        for (const auto& t : engine::Object::FindObjectsOfType<engine::Transform>())
            if (t->gameObject()->name() == prefab->name() + "(Clone)") found.push_back(t);
        return found;
    };
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        const float side = left ? -1.0f : 1.0f;
        actor->transform()->set_eulerAngles({0, left ? 270.0f : 90.0f, 0});
        auto movable = Body("Crate", {side, 0, 0});
        Tag(movable->gameObject(), Tags::Movable);
        auto creature = Thing("Beast", {side * 0.75f, 0.5f, 0});
        Tag(creature, Tags::Creature);
        Run();
        StepSeconds(0.3);
        // Nothing struck has the Player tag, so the third prefab must have no clone. The first two
        // have one each, even though the strikes repeat for 0.1 seconds.
        for (size_t i = 0; i < prefabs.size(); ++i) {
            const auto found = clones(prefabs[i]);
            ASSERT_EQ(found.size(), i < 2 ? 1u : 0u) << prefabs[i]->name() << ": once per tag struck";
            if (found.empty()) continue;
            EXPECT_NEAR(found[0]->eulerAngles().y, left ? 180.0f : 0.0f, 1e-2f);
            EXPECT_EQ(found[0]->position().x > 0.0f, !left) << "at the reach, on the facing side";
            // Removed so that the second round counts only the effects of its own attack.
            engine::Object::DestroyImmediate(found[0]->gameObject());
        }
        engine::Object::DestroyImmediate(movable->gameObject());
        engine::Object::DestroyImmediate(creature);
    }
}

TEST_F(AttackTest, BodiesOnLayersTheSensingMaskLeavesOutAreNotHit) {
    auto filter = actor->GetModule<LayerFilter>();
    filter->IgnoreLayerNames = {"Water"};
    // Makes the filter work out its mask again with the new name instead of using an earlier
    // result.
    filter->SensingMaskComputed = false;
    // Layer 4 is the one the name Water stands for. Layer 31 is not in the list of names and is
    // left out all the same, while 0 and 9 are hit.
    const struct {
        int32_t layer;
        bool hit;
    } cases[] = {{0, true}, {4, false}, {31, false}, {9, true}};
    for (const auto& c : cases) {
        auto body = Body("Body", {1, 0, 0});
        body->gameObject()->set_layer(c.layer);
        engine::Physics::SyncTransforms();
        Strike();
        EXPECT_EQ(Codes(body->gameObject()), c.hit ? 1 : 0) << c.layer;
        engine::Object::DestroyImmediate(body->gameObject());
    }
}

} // namespace
} // namespace skarvel::testing
