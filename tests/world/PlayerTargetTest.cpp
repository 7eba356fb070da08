/*
 * Checks how a creature behaviour picks its target and how a trigger volume aims that creature at
 * something for a while. The behaviour looks through a chain of fallbacks that ends at the
 * registered player, and two events from the shared bus set its flags and call its hooks. The
 * volume tests call the trigger callbacks by hand with tagged bodies, then look at the creature's
 * target field and at the interaction events collected from the bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "framework/events/GameEvents.h"
#include "framework/events/InteractionEventArgs.h"
#include "framework/objects/KeyObjects.h"
#include "framework/tags/TagListSource.h"
#include "tests/support/EngineTest.h"
#include "world/WorldWords.h"
#include "world/targets/PlayerTargetBehaviour.h"
#include "world/targets/TriggerVolume.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Counts hook calls, because the flags stay set after the first event and could not show a second
// one arriving.
class HookCounter : public PlayerTargetBehaviour {
public:
    int First = 0;
    int Second = 0;

protected:
    void OnFirstEvent() override { ++First; }
    void OnSecondEvent() override { ++Second; }
};

class PlayerTargetTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Make("Keys")->AddComponent<KeyObjects>();
    }
    static void Publish(const char* name) {
        GameEvents::Bus().Publish(name, engine::Box(), std::make_shared<engine::EventArgs>());
    }
    // The tag is what makes a volume count the body. The collider is returned because the trigger
    // callbacks take one.
    Ref<engine::Collider> TaggedBody(const std::string& name, const Vector3& position) {
        auto object = Make(name);
        object->transform()->set_position(position);
        object->AddComponent<TagListSource>()->Tags = {WorldWords::TriggerTag};
        return object->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(PlayerTargetTest, TheTargetFallsBackFromExplicitToSecondaryToOverrideToPlayer) {
    auto creature = Make("Creature")->AddComponent<PlayerTargetBehaviour>();
    EXPECT_EQ(creature->GetTarget(), Ref<Transform>());
    EXPECT_FALSE(creature->HasTarget()) << "no target and no player";

    const auto player = Make("Player")->transform();
    KeyObjects::SetPrimary(player->gameObject());
    const auto override = Make("Decoy")->transform();
    const auto secondary = Make("Secondary")->transform();
    const auto target = Make("Target")->transform();
    // The sources are filled in from weakest to strongest, so each assignment has to overtake the
    // one before it: player, override, secondary, explicit target.
    EXPECT_EQ(creature->GetTarget(), player);
    creature->PlayerOverride = override;
    EXPECT_EQ(creature->GetTarget(), override);
    creature->SecondaryTarget = secondary;
    EXPECT_EQ(creature->GetTarget(), secondary);
    creature->Target = target;
    EXPECT_EQ(creature->GetTarget(), target);

    // The behaviour's fields still refer to these objects after they are destroyed, so the lookup
    // itself has to skip dead references and move down the chain.
    engine::Object::Destroy(target->gameObject());
    engine::Object::Destroy(secondary->gameObject());
    engine::Object::Destroy(player->gameObject());
    Step();
    EXPECT_EQ(creature->GetTarget(), override) << "dead targets are passed over";
    EXPECT_TRUE(creature->HasPlayer()) << "the override stands in for a missing player";
    creature->PlayerOverride = {};
    EXPECT_FALSE(creature->HasTarget());
}

TEST_F(PlayerTargetTest, TheTwoGameEventsSetTheFlagsAndCallTheHooksOnlyWhileRunning) {
    auto creature = Make("Creature")->AddComponent<HookCounter>();
    Publish(GameEvents::kPlayerDied);
    EXPECT_TRUE(creature->FirstEventSeen);
    // Only one flag may have changed here, which ties each event to its own flag and hook.
    EXPECT_FALSE(creature->SecondEventSeen);
    Publish(GameEvents::kLevelExitRequested);
    EXPECT_TRUE(creature->SecondEventSeen);
    EXPECT_EQ(creature->First, 1);
    EXPECT_EQ(creature->Second, 1);

    // A disabled component and an inactive object are tried apart, one with each event. The
    // component is enabled again before its object goes inactive, so the second miss is due to the
    // object alone.
    creature->set_enabled(false);
    Publish(GameEvents::kPlayerDied);
    creature->set_enabled(true);
    creature->gameObject()->SetActive(false);
    Publish(GameEvents::kLevelExitRequested);
    EXPECT_EQ(creature->First, 1);
    EXPECT_EQ(creature->Second, 1);

    creature->gameObject()->SetActive(true);
    engine::Object::Destroy(creature->gameObject());
    Step();
    // There is nothing left to assert on; the test passes if this call returns without running a
    // handler on the dead component.
    Publish(GameEvents::kPlayerDied); // reaches no destroyed creature
}

class TriggerVolumeTest : public PlayerTargetTest {
protected:
    void SetUp() override {
        PlayerTargetTest::SetUp();
        target_ = Make("Bait")->transform();
        creature_ = Make("Creature")->AddComponent<PlayerTargetBehaviour>();
        volume_ = Make("Volume")->AddComponent<TriggerVolume>();
        volume_->gameObject()->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        // Target and creature are set before the first step, because a volume that starts without
        // a target disables itself.
        volume_->Target = target_;
        volume_->Creature = creature_->gameObject();
        Step();
        // Events are kept in the order they arrive, so after an enter and an exit the first is at
        // index 0 and the second at index 1.
        GameEvents::Bus().Subscribe<InteractionEventArgs>(
            GameEvents::kObjectInteraction,
            engine::EventHandler<InteractionEventArgs>::FromLambda(
                volume_, [this](const engine::Box&, const std::shared_ptr<InteractionEventArgs>& args) {
                    published_.push_back(args);
                }),
            true);
    }
    // Reads the field rather than GetTarget(), whose fallbacks could hide a release.
    bool Aimed() const { return creature_->Target == target_; }

    Ref<Transform> target_;
    Ref<PlayerTargetBehaviour> creature_;
    Ref<TriggerVolume> volume_;
    std::vector<std::shared_ptr<InteractionEventArgs>> published_;
};

TEST_F(TriggerVolumeTest, AHeldTargetIsReleasedAfterTheHoldTimeOrOnLeavingThroughAReleasingSide) {
    volume_->HoldTime = 3.0f;
    volume_->ReleaseOnLeft = true;
    // The volume sits at the origin, so x = -2 is its left side, the one that releases.
    const auto body = TaggedBody("Walker", {-2.0f, 0.0f, 0.0f});
    volume_->OnTriggerEnter(body);
    EXPECT_TRUE(Aimed());
    // 2.9 and then 0.2 more seconds bracket the hold time of 3 from both sides.
    StepSeconds(2.9);
    EXPECT_TRUE(Aimed());
    StepSeconds(0.2);
    EXPECT_FALSE(Aimed()) << "released after three seconds";

    volume_->OnTriggerEnter(body);
    StepSeconds(1.0);
    volume_->OnTriggerExit(body);
    EXPECT_FALSE(Aimed()) << "left on the releasing side";
    // Aimed again by hand to expose a timer that is still running: the last enter was 1 second
    // ago, so after 3 more its deadline has passed and it would clear the target.
    creature_->Target = target_;
    StepSeconds(3.0);
    EXPECT_TRUE(Aimed()) << "the cancelled timer does nothing";

    const auto other = TaggedBody("Runner", {2.0f, 0.0f, 0.0f});
    // An endless hold rules out the timer, so only the side on which the body leaves can matter.
    volume_->HoldTime = std::numeric_limits<float>::infinity();
    volume_->OnTriggerEnter(other);
    volume_->OnTriggerExit(other);
    EXPECT_TRUE(Aimed()) << "the right side does not release";
    const auto stranger = Make("Stranger")->AddComponent<engine::BoxCollider>();
    // The Runner's visit left the creature aimed, so the target is cleared before the untagged
    // body is tried.
    creature_->Target = {};
    volume_->OnTriggerEnter(stranger);
    EXPECT_FALSE(Aimed()) << "an untagged body does not count";
}

TEST_F(TriggerVolumeTest, TheInteractionCarriesTheTargetSensorKeyCreatureAndBody) {
    // One sensor flag has to be on, or nothing is published, as the second case further down
    // shows.
    volume_->Sensor->TargetCandidate = true;
    volume_->Key = "bait";
    const auto body = TaggedBody("Walker", {-2.0f, 0.0f, 0.0f});
    volume_->ReleaseOnLeft = true;
    for (const bool passBody : {false, true}) {
        published_.clear();
        volume_->PassBody = passBody;
        volume_->OnTriggerEnter(body);
        volume_->OnTriggerExit(body);
        ASSERT_EQ(published_.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const auto& args = *published_[i];
            // Kind is true for the enter event and false for the exit.
            EXPECT_EQ(args.Kind(), i == 0);
            EXPECT_EQ(args.Source().As<Ref<GameObject>>(), target_->gameObject());
            EXPECT_EQ(args.Other().As<std::shared_ptr<SensorSettings>>(), volume_->Sensor);
            EXPECT_EQ(args.Component().As<std::string>(), "bait");
            // The list has two entries either way: the creature, then the body. With PassBody off
            // the second is an empty reference, so the positions do not shift.
            const auto extra = args.Extra().As<std::shared_ptr<std::vector<Ref<GameObject>>>>();
            ASSERT_EQ(extra->size(), 2u);
            EXPECT_EQ((*extra)[0], creature_->gameObject());
            EXPECT_EQ((*extra)[1], passBody ? body->gameObject() : Ref<GameObject>());
        }
    }

    struct Case {
        const char* what;
        bool creature, key, passBody, target, secondary;
    };
    // The first case has both sensor flags but nothing to pass on besides the target and sensor;
    // the second has everything to pass on but no flag. Either lack is enough to keep the volume
    // silent.
    for (const Case& c : {Case{"no creature, key or body", false, false, false, true, true},
                          Case{"neither sensor flag", true, true, true, false, false}}) {
        published_.clear();
        volume_->Creature = c.creature ? creature_->gameObject() : Ref<GameObject>();
        volume_->Key = c.key ? "bait" : "";
        volume_->PassBody = c.passBody;
        volume_->Sensor->TargetCandidate = c.target;
        volume_->Sensor->SecondaryCandidate = c.secondary;
        volume_->OnTriggerEnter(body);
        EXPECT_TRUE(published_.empty()) << c.what;
    }
}

TEST_F(TriggerVolumeTest, AVolumeWithoutTargetDisablesItselfAndMakesItsSensor) {
    auto bare = Make("Bare")->AddComponent<TriggerVolume>();
    Step();
    EXPECT_FALSE(bare->enabled());
    // The settings object is made even for a volume that switches itself off.
    EXPECT_NE(bare->Sensor, nullptr);
}

} // namespace
} // namespace skarvel
