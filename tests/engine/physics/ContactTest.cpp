/*
 * Runs small physics scenes for a fixed number of steps and checks which contact messages arrive,
 * where and in what order. Bodies come from the helpers of PhysicsTest, and recorders or small
 * listener scripts on either side collect the messages. One group of tests covers enter, stay and
 * exit, another covers listeners added while messages are being sent, and the rest cover body
 * kinds, contact data, routing and ignored pairs. Many step counts are worked out from speeds and
 * distances, so changing a position usually means changing the count with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace engine::testing {
namespace {

// Adds a trigger volume to the physics fixture. It has no rigidbody, so it stays put while bodies
// pass through it.
class ContactTest : public PhysicsTest {
protected:
    /// A static box trigger around the origin, 2 m wide.
    Ref<BoxCollider> Volume() {
        auto volume = Make("Volume");
        auto box = volume->AddComponent<BoxCollider>();
        box->set_size({2.0f, 2.0f, 2.0f});
        box->set_isTrigger(true);
        return box;
    }
};

TEST_F(ContactTest, ABodyCrossingATriggerGetsOneEnterStaysAndOneExit) {
    auto volume = Volume();
    auto watcher = volume->gameObject()->AddComponent<ContactRecorder>();
    auto ball = Ball("Ball", {0.0f, 3.0f, 0.0f}, 0.25f);
    auto recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    ball->set_useGravity(false);
    ball->set_velocity({0.0f, -5.0f, 0.0f});
    // At 0.1 m per step the ball goes from y = 3 to about -3, which takes it fully through the
    // volume and out below.
    Step(60);
    ASSERT_LT(ball->position().y, -2.0f);
    EXPECT_EQ(recorder->Count("TriggerEnter"), 1);
    EXPECT_EQ(recorder->Count("TriggerExit"), 1);
    // 2.5 m of overlap at 5 m/s, one Stay per step: about 25 steps.
    EXPECT_NEAR(recorder->Count("TriggerStay"), 25, 2);
    EXPECT_EQ(recorder->log.front(), "TriggerEnter Volume");
    EXPECT_EQ(recorder->log.back(), "TriggerExit Volume");
    // Equal log sizes mean that neither side missed a message the other received.
    ASSERT_EQ(watcher->log.size(), recorder->log.size()) << "trigger messages go to both sides";
    EXPECT_EQ(watcher->log.front(), "TriggerEnter Ball");
    EXPECT_EQ(watcher->log.back(), "TriggerExit Ball");
}

TEST_F(ContactTest, ASideDestroyedOrDisabledInsideIsForgottenWithoutExit) {
    auto volume = Volume();
    auto watcher = volume->gameObject()->AddComponent<ContactRecorder>();
    auto ball = Ball("Ball", {0.0f, 0.0f, 0.0f}, 0.25f);
    ball->set_useGravity(false);
    // The ball starts at the centre of the volume, so it is inside without having crossed the
    // edge.
    Step(3);
    EXPECT_EQ(watcher->Count("TriggerEnter"), 1);
    auto collider = ball->GetComponent<SphereCollider>();
    // Disabling takes the collider out of the contact while it is still inside. The pair is
    // dropped silently, which is why no Exit is counted.
    collider->set_enabled(false);
    Step(3);
    EXPECT_EQ(watcher->Count("TriggerExit"), 0);
    collider->set_enabled(true);
    Step();
    EXPECT_EQ(watcher->Count("TriggerEnter"), 2) << "enabled again inside: a fresh Enter";
    ball->gameObject()->SetActive(false);
    // The step between the two SetActive calls lets the simulation run once without the ball, so
    // its return is a new contact.
    Step();
    ball->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(watcher->Count("TriggerEnter"), 3);
    Object::Destroy(ball->gameObject());
    Step(3);
    EXPECT_EQ(watcher->Count("TriggerExit"), 0);
    // Apart from the three Enters the log may hold nothing but Stays, which rules out any other
    // message.
    EXPECT_EQ(watcher->Count("TriggerStay"), watcher->log.size() - 3);
}

// The contact count of each collision message that arrives.
class PointCounter : public MonoBehaviour {
public:
    // Stores how many points came with the message, because a message without its points is the
    // failure the test looks for.
    void OnCollisionEnter(const Collision& collision) override { counts.push_back(collision.contactCount()); }
    void OnCollisionStay(const Collision& collision) override { counts.push_back(collision.contactCount()); }
    std::vector<int32_t> counts;
};

// A script that listens to nothing.
class Idle : public MonoBehaviour {};

// Puts a point counter on the first body to enter its trigger.
class CounterAdder : public MonoBehaviour {
public:
    void OnTriggerEnter(const Ref<Collider>& other) override {
        // The guard keeps it at one counter, even if other colliders enter later. The counter is
        // added while messages are being sent.
        if (!added) added = other->attachedRigidbody()->gameObject()->AddComponent<PointCounter>();
    }
    Ref<PointCounter> added;
};

TEST_F(ContactTest, AListenerThatArrivesWhileTouchingGetsTheNextMessageWithItsPoints) {
    Ground();
    // Resting crates stay awake for their first seconds, so every step has a Stay for them.
    auto between = Crate("Between", {-4.0f, 0.5f, 0.0f});
    auto swapped = Crate("Swapped", {0.0f, 0.5f, 0.0f});
    auto idle = swapped->gameObject()->AddComponent<Idle>();
    auto entered = Crate("Entered", {4.0f, 0.5f, 0.0f});
    // The crates are already touching the ground after these steps, so listeners added from here
    // on have missed the Enter and hear Stays.
    Step(3);

    // Added between frames.
    auto counter = between->gameObject()->AddComponent<PointCounter>();
    // A script swapped for a listener: as many components as before.
    Object::DestroyImmediate(idle);
    // One script went and one came, so comparing component counts would not reveal that a listener
    // is now present.
    auto swappedCounter = swapped->gameObject()->AddComponent<PointCounter>();
    Step();
    // Added by a trigger message of the same step, before the collision messages.
    auto volume = Make("Volume");
    volume->transform()->set_position({4.0f, 0.5f, 0.0f});
    volume->AddComponent<BoxCollider>()->set_isTrigger(true);
    // The adder reacts to the trigger message of the coming step, and the new counter must still
    // get the collision message of that same step.
    auto adder = volume->AddComponent<CounterAdder>();
    Step();

    ASSERT_TRUE(adder->added);
    for (const auto& heard : {counter, swappedCounter, adder->added}) {
        ASSERT_FALSE(heard->counts.empty()) << heard->gameObject()->name();
        // The first two counters are there for both of the last two steps, the one added by the
        // trigger just for the second.
        EXPECT_EQ(heard->counts.size(), heard == adder->added ? 1u : 2u) << heard->gameObject()->name();
        EXPECT_GT(heard->counts[0], 0) << heard->gameObject()->name() << ": the message carries its points";
    }
}

// On its first trigger message, puts recorders on the other side's body and on two objects.
class RecorderAdder : public MonoBehaviour {
public:
    void OnTriggerEnter(const Ref<Collider>& other) override {
        // Acts once, so later messages do not add a second set of recorders.
        if (added) return;
        added = true;
        // The ball's object comes first, then second and third, and the test relies on that order
        // when it indexes recorders.
        for (GameObject* object : {other->attachedRigidbody()->gameObject().Get(), second, third})
            recorders.push_back(object->AddComponent<ContactRecorder>());
    }
    GameObject* second = nullptr;
    GameObject* third = nullptr;
    bool added = false;
    std::vector<Ref<ContactRecorder>> recorders;
};

TEST_F(ContactTest, ListenersAddedByAMessageHearTheLaterMessagesOfTheStepInOrder) {
    auto ball = Ball("Ball", Vector3::zero(), 0.25f);
    ball->set_useGravity(false);
    // Messages go in the order of the pairs' instance ids: the volume made last goes first.
    std::vector<Ref<BoxCollider>> volumes;
    // Made in the order C, B, A, so A is volumes[2] and its messages go first.
    for (const char* name : {"C", "B", "A"}) {
        volumes.push_back(Volume());
        volumes.back()->gameObject()->set_name(name);
    }
    // The adder sits on A, the first to be served, so B and C still have their messages ahead of
    // them when the recorders appear.
    auto adder = volumes[2]->gameObject()->AddComponent<RecorderAdder>();
    adder->second = volumes[1]->gameObject().Get();
    adder->third = volumes[0]->gameObject().Get();
    Step();

    ASSERT_EQ(adder->recorders.size(), 3u);
    EXPECT_EQ(adder->recorders[0]->log,
              (std::vector<std::string>{"TriggerEnter A", "TriggerEnter B", "TriggerEnter C"}))
        << "the ball's side of A's message comes after A's own";
    // B and C gained their listeners in the middle of the step and must still hear their own
    // Enter, once each.
    EXPECT_EQ(adder->recorders[1]->log, std::vector<std::string>{"TriggerEnter Ball"});
    EXPECT_EQ(adder->recorders[2]->log, std::vector<std::string>{"TriggerEnter Ball"});
    Step();
    EXPECT_EQ(adder->recorders[0]->log.back(), "TriggerStay C");
    // One Stay from each of the three volumes, with C again served last.
    EXPECT_EQ(adder->recorders[0]->Count("TriggerStay"), 3);
}

// The order carries meaning: a kind modulo 3 gives the body type, and kinds from StaticTrigger on
// are triggers. The rows and columns of the table below follow it too.
enum Kind { Static, Kinematic, Dynamic, StaticTrigger, KinematicTrigger, DynamicTrigger, KindCount };

TEST_F(ContactTest, MessageMatrixOfStaticKinematicAndDynamicBodiesWithAndWithoutTriggers) {
    // The engine's table: C collision messages, T trigger messages, . nothing.
    const char* const expected[KindCount] = {
        // S K D S K D (the last three are triggers)
        "..C.TT",  // static collider
        "..CTTT",  // kinematic body
        "CCCTTT",  // dynamic body
        ".TT.TT",  // static trigger
        "TTTTTT",  // kinematic trigger
        "TTTTTT",  // dynamic trigger
    };
    // Builds one side of a pair. KinematicTrigger is 4, so it is a trigger and 4 % 3 = 1 makes its
    // body kinematic. Static kinds get no rigidbody at all. Gravity is off so that the pair stays
    // in place.
    auto make = [&](Kind kind, const std::string& name, float x) {
        auto object = Make(name);
        object->transform()->set_position({x, 0.0f, 0.0f});
        auto box = object->AddComponent<BoxCollider>();
        box->set_isTrigger(kind >= StaticTrigger);
        const int body = kind % 3;
        if (body != Static) {
            auto rigidbody = object->AddComponent<Rigidbody>();
            rigidbody->set_useGravity(false);
            rigidbody->set_isKinematic(body == Kinematic);
        }
        return object->AddComponent<ContactRecorder>();
    };
    for (int a = 0; a < KindCount; ++a)
        for (int b = 0; b < KindCount; ++b) {
            auto first = make(static_cast<Kind>(a), "A", 0.0f);
            // The second box is placed 0.8 from the first, near enough for the two to overlap from
            // the start.
            auto second = make(static_cast<Kind>(b), "B", 0.8f);
            Step(2);
            // Reduces the log to the letter used in the table. Collision is tested first, so a
            // pair that sent both kinds would show as C.
            const char seen = first->Count("CollisionEnter") ? 'C' : first->Count("TriggerEnter") ? 'T' : '.';
            const char mirror = second->Count("CollisionEnter") ? 'C' : second->Count("TriggerEnter") ? 'T' : '.';
            EXPECT_EQ(seen, expected[a][b]) << "row " << a << " column " << b;
            EXPECT_EQ(mirror, seen) << "both sides hear of it, row " << a << " column " << b;
            // Both objects go before the next of the 36 pairs is built, or they would touch it as
            // well.
            Object::DestroyImmediate(first->gameObject());
            Object::DestroyImmediate(second->gameObject());
        }
}

TEST_F(ContactTest, LandingSphereReportsThePlaneNormalAndTheImpactSpeed) {
    auto ground = Ground();
    auto ball = Ball("Ball", {0.0f, 2.5f, 0.0f}, 0.5f);
    auto recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    auto groundRecorder = ground->gameObject()->AddComponent<ContactRecorder>();
    // The fall takes about 0.64 s, or 32 steps, which leaves some 28 steps of resting for the Stay
    // count at the end.
    Step(60);
    ASSERT_GE(recorder->Count("CollisionEnter"), 1);
    const Collision& hit = recorder->firstEnter;
    EXPECT_TRUE(hit.collider() == ground);
    // The ground has a collider but no rigidbody, so the report names the collider and leaves the
    // body null.
    EXPECT_TRUE(hit.rigidbody() == nullptr);
    EXPECT_TRUE(hit.transform() == ground->transform());
    ASSERT_GT(hit.contactCount(), 0);
    for (const ContactPoint& contact : hit.contacts()) {
        // The normal points from the other collider towards the receiver: up for the ball, and
        // down in the ground's own report below.
        EXPECT_NEAR(contact.normal().y, 1.0f, 1e-3f);
        EXPECT_TRUE(contact.thisCollider() == ball->GetComponent<SphereCollider>());
        EXPECT_NEAR(contact.point().y, 0.0f, 0.1f);
    }
    // Falling 2 m: sqrt(2 g h).
    const float impact = std::sqrt(2.0f * 9.81f * 2.0f);
    // About 6.26 m/s. The 3 percent margin is roughly 0.19 m/s, close to what gravity adds in a
    // single step.
    EXPECT_NEAR(hit.relativeVelocity().magnitude(), impact, impact * 0.03f);
    EXPECT_GT(hit.relativeVelocity().y, 0.0f) << "the ground seen from the falling ball comes up";
    EXPECT_GT(hit.impulse().y, 0.0f);
    EXPECT_EQ(groundRecorder->Count("CollisionEnter"), 1) << "static colliders hear of collisions too";
    // Each side's kept report is its own view, untouched by the reports sent after it.
    const Collision& seen = groundRecorder->firstEnter;
    EXPECT_TRUE(seen.collider() == ball->GetComponent<SphereCollider>());
    ASSERT_EQ(seen.contactCount(), hit.contactCount());
    for (const ContactPoint& contact : seen.contacts()) {
        EXPECT_NEAR(contact.normal().y, -1.0f, 1e-3f);
        EXPECT_TRUE(contact.thisCollider() == ground);
    }
    EXPECT_GT(recorder->Count("CollisionStay"), 10) << "resting: a Stay every step";
    EXPECT_EQ(recorder->Count("CollisionExit"), 0);
}

TEST_F(ContactTest, CollisionsGoToTheBodysObjectAndTriggersAlsoToTheTriggersOwn) {
    Ground();
    auto root = Make("Root");
    // The foot's sphere has a radius of 0.5, so it starts 0.1 m above the ground and lands well
    // within the 20 steps.
    root->transform()->set_position({0.0f, 0.6f, 0.0f});
    auto body = root->AddComponent<Rigidbody>();
    auto bodyRecorder = root->AddComponent<ContactRecorder>();
    bodyRecorder->set_enabled(false);  // disabled scripts still receive them
    // The foot has a collider but no body of its own. Its collisions therefore go to Root, and the
    // recorder on the foot must stay without them.
    auto foot = Make("Foot", root);
    foot->AddComponent<SphereCollider>()->set_radius(0.5f);
    auto footRecorder = foot->AddComponent<ContactRecorder>();
    // The sensor is a trigger under the same body, so its messages go to two places: the sensor's
    // own object and the object with the body.
    auto sensor = Make("Sensor", root);
    auto sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->set_isTrigger(true);
    sensorBox->set_size({3.0f, 3.0f, 3.0f});
    auto sensorRecorder = sensor->AddComponent<ContactRecorder>();
    Volume()->transform()->set_position({0.0f, 0.6f, 0.0f});
    Step(20);
    EXPECT_GE(bodyRecorder->Count("CollisionEnter"), 1);
    EXPECT_EQ(footRecorder->Count("CollisionEnter"), 0);
    EXPECT_GE(sensorRecorder->Count("TriggerEnter"), 1);
    EXPECT_GE(bodyRecorder->Count("TriggerEnter"), 1);
    EXPECT_TRUE(sensorBox->attachedRigidbody() == body);
}

TEST_F(ContactTest, IgnoredPairsNeverTouchAndTouchAgainOnceRestored) {
    auto ground = Ground();
    auto ball = Ball("Ball", {0.0f, 0.5f, 0.0f}, 0.5f);
    auto sphere = ball->GetComponent<SphereCollider>();
    Step(10);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
    Physics::IgnoreCollision(sphere, ground);
    // Asked with the colliders swapped, because the order of the pair must not matter.
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground, sphere));
    // 30 steps are 0.6 s of free fall, about 1.77 m, which takes the ball from 0.5 to below -1.
    Step(30);
    EXPECT_LT(ball->position().y, -1.0f) << "falls through the ground";

    ball->transform()->set_position({0.0f, 0.5f, 0.0f});
    // The ball has picked up speed from the fall, so putting it back without clearing the velocity
    // would send it into the ground at once.
    ball->set_velocity(Vector3::zero());
    Physics::IgnoreCollision(sphere, ground, false);
    Step(30);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);

    Physics::IgnoreCollision(sphere, ground);
    sphere->set_enabled(false);
    // Disabling removes the collider from the world, so it comes back without the ignore set just
    // before.
    sphere->set_enabled(true);
    EXPECT_FALSE(Physics::GetIgnoreCollision(sphere, ground)) << "leaving the world forgets the pair";
    // Confirms that nothing has been reported so far, so the single error counted below comes from
    // the call on the inactive collider.
    EXPECT_TRUE(Errors().empty());
    sphere->gameObject()->SetActive(false);
    Physics::IgnoreCollision(sphere, ground);
    EXPECT_EQ(Errors().size(), 1u) << "both colliders must be active";
}

TEST_F(ContactTest, TheLayerMatrixIsRespectedAndCanChangeWhileTouching) {
    auto ground = Ground();
    ground->gameObject()->set_layer(8);
    auto ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    ball->gameObject()->set_layer(9);
    Step(10);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
    // The ball is resting on the ground at this moment, so the change has to end an existing
    // contact and not just prevent new ones.
    Physics::IgnoreLayerCollision(8, 9);
    Step(30);
    EXPECT_LT(ball->position().y, -1.0f);
    // Layer 10 was not part of the call, so this ball has to stay on the same ground that the
    // first one fell through.
    auto other = Ball("Other", {3.0f, 0.5f, 0.0f});
    other->gameObject()->set_layer(10);
    Step(30);
    EXPECT_NEAR(other->position().y, 0.5f, 0.02f) << "other layers still collide";
}

} // namespace
} // namespace engine::testing
