/*
 * Tests the components that turn events on an actor's bus into commands, child visibility, spawned
 * objects or body constraints. Actor<T>() builds one actor carrying the component under test and
 * gives it a Go handler, which writes its argument as text to CallLog. The tests then publish
 * events on actor_->Events by name, through the helpers or directly, and read the log or the
 * scene. Commands are read after a Step, while child visibility and constraints are checked as
 * soon as the event returns. Settings taken up on enabling need the component switched off and on
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/commands/CommandHandler.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/AttachmentEventArgs.h"
#include "actors/events/SurfaceContactArgs.h"
#include "actors/requests/Request.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ContactPoint.h"
#include "tests/world/HealthFixture.h"
#include "world/actorevents/ActorEventEffect.h"
#include "world/actorevents/BusEventCommand.h"
#include "world/actorevents/ConstraintSetup.h"
#include "world/actorevents/ContactFilterCommand.h"

namespace skarvel::testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

/// Records the text of its first argument: an object's name, a vector or "none".
class ArgumentWord : public CommandHandler {
public:
    explicit ArgumentWord(const Ref<ActorRoot>& actor) : CommandHandler(actor, {}) { set_Name("Go"); }
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        const auto& args = request->Args();
        // Stays none for missing or empty arguments and for a first argument of another type.
        std::string text = "none";
        if (args && !args->empty() && (*args)[0].Is<GameObject>()) text = (*args)[0].As<Ref<GameObject>>()->name();
        else if (args && !args->empty() && (*args)[0].Is<Vector3>()) {
            const Vector3 v = (*args)[0].As<Vector3>();
            text = std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
                   std::to_string(static_cast<int>(v.z));
        }
        CallLog::Record(text);
        Complete(request);
    }
};

class ActorEventComponentsTest : public HealthTest {
protected:
    /// A set-up actor at (1, 1, 0) with a body, a collider and the Go word, carrying T.
    template <class T>
    Ref<T> Actor() {
        auto object = Make("Creature");
        // T goes on before ActorRoot, so the object stays inactive until both are there and come
        // up together.
        object->SetActive(false);
        object->transform()->set_position({1.0f, 1.0f, 0.0f});
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        own_ = object->AddComponent<engine::BoxCollider>();
        auto component = object->AddComponent<T>();
        actor_ = object->AddComponent<ActorRoot>();
        object->SetActive(true);
        Step();
        actor_->AddAction(CommandHandler::Make<ArgumentWord>(actor_));
        CallLog::Clear();
        return component;
    }
    // Publishes a collision with one contact between own_ and other straight on the bus, so the
    // colliders need not touch. The velocity goes into the collision data alone and moves no body.
    void Collide(const Ref<engine::Collider>& other, Vector3 normal, Vector3 point = {}, Vector3 velocity = {}) {
        const engine::Collision collision(other, velocity, {}, {engine::ContactPoint(point, normal, own_, other, 0.0f)});
        auto info = std::make_shared<CollisionContactInfo>();
        info->SetFromCollision(collision);
        actor_->Events->GetEvent<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionEnter))
            ->Invoke(engine::Box(), info);
        // Cleared before the Step that lets the command run, so a listener has to take what it
        // needs during Invoke.
        info->Clear();
        Step();
    }
    void Enter(const Ref<engine::Collider>& other) {
        auto info = std::make_shared<RelayContactInfo>();
        info->SetFromCollider(other);
        actor_->Events->GetEvent<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerEnter))->Invoke(engine::Box(), info);
        Step();
    }
    // Takes no Step, so a caller sees what the listeners did during the event itself.
    void Raise(int32_t id) {
        actor_->Events->GetEvent<engine::EventArgs>(ActorEvents::Name(id))->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
    }
    Ref<engine::BoxCollider> Thing(const std::string& name, bool body = false, bool trigger = false) {
        auto object = Make(name);
        if (body) object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        auto collider = object->AddComponent<engine::BoxCollider>();
        collider->set_isTrigger(trigger);
        return collider;
    }

    Ref<ActorRoot> actor_;
    Ref<engine::BoxCollider> own_;
};

TEST_F(ActorEventComponentsTest, AContactFilterRunsOnCollisionsWithTheTouchedRootNeverOnTriggers) {
    auto filter = Actor<ContactFilterCommand>();
    filter->Command = "Go";
    Collide(Thing("Rock"), Vector3::up());
    Enter(Thing("Zone", false, true));
    EXPECT_EQ(CallLog::Take(), std::vector<std::string>{"Rock"});

    // An up normal is within 60 degrees and a right one, at 90 from it, is not.
    filter->NormalAngle->Max = 60.0f;
    Collide(Thing("Wall"), Vector3::right());
    Collide(Thing("Floor"), Vector3::up());
    EXPECT_EQ(CallLog::Take(), std::vector<std::string>{"Floor"}) << "a wall is outside the angle";

    filter->MinSpeed = 3.0f;
    filter->SpeedSource = ContactFilterCommand::kTouchedSpeed;
    // The 9 belongs to the collision, not to a body of Loose, so the touched speed falls short of
    // 3.
    Collide(Thing("Loose"), Vector3::up(), {}, {9.0f, 0.0f, 0.0f});
    EXPECT_TRUE(CallLog::Take().empty()) << "without a body the touched speed is 0";

    // Lifts the speed limit, which would otherwise stop the next collision too; the angle limit
    // stays, and an up normal passes it.
    filter->MinSpeed = 0.0f;
    filter->PassContactPoint = true;
    // (4, 3, 7) minus the actor's (1, 1, 0) is (3, 2, 7), and z becomes 0.
    Collide(Thing("Step"), Vector3::up(), {4.0f, 3.0f, 7.0f});
    EXPECT_EQ(CallLog::Take(), std::vector<std::string>{"3,2,0"}) << "point minus the actor, z dropped";
}

TEST_F(ActorEventComponentsTest, ABusEventCommandPassesTheNamedObjectWhileItLives) {
    auto command = Actor<BusEventCommand>();
    command->EventId = ActorEvents::kObjectAttached;
    command->Command = "Go";
    // The id was set after the component came up, so a new enable is needed to listen on the right
    // channel.
    command->set_enabled(false);
    command->set_enabled(true);
    const auto channel = actor_->Events->GetEvent<AttachmentEventArgs>(ActorEvents::Name(ActorEvents::kObjectAttached));
    const auto crate = Make("Crate");
    channel->Invoke(engine::Box(), std::make_shared<AttachmentEventArgs>(crate, 0));
    Step();
    engine::Object::Destroy(crate);
    Step();
    // The event still carries the destroyed crate; the command runs again, but without an object,
    // and logs none.
    channel->Invoke(engine::Box(), std::make_shared<AttachmentEventArgs>(crate, 0));
    Step();
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"Crate", "none"}));
}

TEST_F(ActorEventComponentsTest, AnEventEffectShowsHidesOrTogglesTheChildren) {
    auto effect = Actor<ActorEventEffect>();
    const auto a = Make("A", effect->gameObject());
    const auto b = Make("B", effect->gameObject());
    effect->EventName = "Flash";
    effect->ChildrenMode = ActorEventEffect::kChildrenShow;
    // The children are made first, since enabling in show mode hides the ones present.
    effect->set_enabled(false);
    effect->set_enabled(true);
    EXPECT_FALSE(a->activeSelf()) << "hidden on enable";
    actor_->Events->GetEvent<engine::EventArgs>("Flash")->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    effect->ChildrenMode = ActorEventEffect::kChildrenToggle;
    // A is shown and B hidden now. The first child decides for both, so both end hidden; toggled
    // one by one, B would have appeared.
    b->SetActive(false);
    actor_->Events->GetEvent<engine::EventArgs>("Flash")->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
    EXPECT_FALSE(a->activeSelf()) << "toggled from the first child";
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(ActorEventComponentsTest, ASpawnIsStraightenedAndPushedTheWayTheActorFaces) {
    auto effect = Actor<ActorEventEffect>();
    effect->EventName = "Throw";
    effect->set_enabled(false);
    effect->set_enabled(true);
    actor_->transform()->set_eulerAngles({0.0f, 270.0f, 0.0f}); // facing -x
    auto prefab = Make("Stone");
    prefab->transform()->set_position({0.0f, 50.0f, 0.0f});
    auto body = prefab->AddComponent<engine::Rigidbody>();
    body->set_useGravity(false);
    prefab->AddComponent<engine::BoxCollider>();
    effect->Prefab = prefab;
    effect->Velocity = {4.0f, 2.0f, 0.0f};
    effect->Torque = {0.0f, 0.0f, 3.0f};
    struct Case {
        float yaw, roll;
        bool rollFrozen;
        Vector3 euler;
    };
    // Yaw goes to the nearer of 0 and 180: 200 is 20 from 180, and -80 is 80 from 0 but 100 from
    // 180. Roll stays at 30 unless the body freezes it, then it is 0.
    for (const Case& c : {Case{200.0f, 30.0f, false, {0.0f, 180.0f, 30.0f}}, Case{-80.0f, 30.0f, true, {0.0f, 0.0f, 0.0f}}}) {
        body->set_constraints(c.rollFrozen ? engine::RigidbodyConstraints::FreezeRotationZ : engine::RigidbodyConstraints::None);
        effect->SpawnPoint = Make("Hand")->transform();
        effect->SpawnPoint->set_eulerAngles({0.0f, c.yaw, c.roll});
        actor_->Events->GetEvent<engine::EventArgs>("Throw")->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
        Ref<engine::Rigidbody> spawned;
        // Leaves out the prefab, the actor and earlier spawns, which are renamed at the end of
        // each round.
        for (const auto& found : engine::Object::FindObjectsOfType<engine::Rigidbody>())
            if (found != body && found->gameObject() != actor_->gameObject() && found->gameObject()->name() != "Done")
                spawned = found;
        ASSERT_TRUE(spawned);
        // Read before the Step, since the torque would turn the stone away from its starting
        // angles.
        const Vector3 euler = spawned->transform()->eulerAngles();
        EXPECT_NEAR(euler.y, c.euler.y, 0.01f) << c.yaw;
        // Folds the roll into 0 to 360, so -330 compares as 30.
        EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), c.euler.z, 0.01f) << c.yaw;
        Step();
        // Facing -x flips the x push from 4 to -4 and the z torque from 3 to -3, and leaves the
        // upward 2 alone.
        EXPECT_NEAR(spawned->velocity().x, -4.0f, 0.01f) << "mirrored for a left-facing actor";
        EXPECT_NEAR(spawned->velocity().y, 2.0f, 0.01f);
        EXPECT_NEAR(spawned->angularVelocity().z, c.rollFrozen ? 0.0f : -3.0f, 0.01f);
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(spawned->GetComponent<engine::Collider>(), own_)) << "for a second";
        spawned->gameObject()->set_name("Done");
    }
}

TEST_F(ActorEventComponentsTest, AConstraintSetupRestoresOnLandingOnlyOnceArmed) {
    auto setup = Actor<ConstraintSetup>();
    const auto body = actor_->GetComponent<engine::Rigidbody>();
    const auto frozen = engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY;
    body->set_constraints(frozen);
    // The first round lands without arming, so the loosened constraints and the tilt of 30 must
    // remain; the second arms and gets both put back.
    for (const bool armed : {false, true}) {
        // The first relayed event frees rotation about x and leaves y frozen.
        Raise(ActorEvents::kRelayedEvent1);
        EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotationY);
        if (armed) Raise(ActorEvents::kRelayedEvent2);
        actor_->transform()->set_eulerAngles({30.0f, 0.0f, 0.0f});
        actor_->Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundContactBegan))
            ->Invoke(engine::Box(), std::make_shared<SurfaceContactArgs>());
        EXPECT_EQ(body->constraints(), armed ? frozen : engine::RigidbodyConstraints::FreezeRotationY) << armed;
        EXPECT_NEAR(actor_->transform()->eulerAngles().x, armed ? 0.0f : 30.0f, 0.01f) << armed;
        body->set_constraints(frozen);
        actor_->transform()->set_eulerAngles({0.0f, 0.0f, 0.0f});
    }
}

} // namespace
} // namespace skarvel::testing
