/*
 * Feeds hand-built contact, launch and relay events into an actor's bus and checks when the actor
 * counts as standing on the ground. The detector and the ground module hear those events and
 * answer with began and ended events, which the fixture counts. Joints matter here too, because a
 * joint can hold the actor up when no collider does, so their keys, re-targeting and removal are
 * tested as well. Two further tests cover how command text is split and how a command compares
 * surface ids.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/joints/JointConnectionModule.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actions/CommandWords.h"
#include "bodies/ground/GroundContactDetector.h"
#include "bodies/ground/SurfaceCheckHandler.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "framework/physics/SurfaceTypes.h"
#include "tests/audio/LogCapture.h"
#include "tests/bodies/BodyFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;

class GroundContactTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        actor = MakeActor("Crab");
        actor->gameObject()->AddComponent<engine::Rigidbody>();
        own = actor->gameObject()->AddComponent<engine::BoxCollider>();
        detector = actor->gameObject()->AddComponent<GroundContactDetector>();
        Step();
        ground = actor->GetModule<GroundContactModule>();
        Count<SurfaceContactArgs>(ActorEvents::kGroundContactBegan, groundedCount);
        Count(ActorEvents::kGroundContactEnded, leftCount);
    }
    /// A static collider to stand on.
    Ref<engine::BoxCollider> Floor(const std::string& name) { return Make(name)->AddComponent<engine::BoxCollider>(); }
    /// The contact relay's report of touching (or leaving) other along normal.
    void Touch(const Ref<engine::Collider>& other, engine::Vector3 normal, bool enter = true) {
        // One contact point is enough: the normal is what the tests vary, while position and
        // separation stay at zero.
        const engine::Collision collision(other, {}, {}, {engine::ContactPoint({}, normal, own, other, 0.0f)});
        auto info = std::make_shared<CollisionContactInfo>();
        info->SetFromCollision(collision);
        const int32_t id = enter ? ActorEvents::kCollisionEnter : ActorEvents::kCollisionExit;
        actor->Events->GetEvent<CollisionContactInfo>(ActorEvents::Name(id))->Invoke(engine::Box(), info);
        // The info is emptied as soon as the listeners return, so whatever they need from it has
        // to be read during the Invoke.
        info->Clear();
    }
    // An exit carries an upward normal whatever the touch had. It still ends the 44 degree contact
    // of the first test, so an exit is matched by its collider and not by its angle.
    void Leave(const Ref<engine::Collider>& other) { Touch(other, {0, 1, 0}, false); }
    template <class T = engine::EventArgs>
    void Count(int32_t id, int& counter) {
        // The lambda holds a reference to the caller's counter and runs inside the Invoke that
        // raises the event, so a count can be read straight after the call that caused it.
        actor->Events->Listen<T>(
            ActorEvents::Name(id),
            engine::EventHandler<T>::FromLambda(actor, [&counter](const engine::Box&, const auto&) { ++counter; }), true);
    }

    Ref<ActorRoot> actor;
    Ref<engine::BoxCollider> own;
    Ref<GroundContactDetector> detector;
    std::shared_ptr<GroundContactModule> ground;
    int groundedCount = 0, leftCount = 0;
};

TEST_F(GroundContactTest, ContactsAtOrBeyondTheMaxAngleAreIgnored) {
    // The limit itself is excluded: 44 degrees counts, 45 does not.
    detector->MaxAngle = 45.0f;
    auto floor = Floor("Floor");
    for (const auto& [degrees, counts] : {std::pair{0.0f, true}, {44.0f, true}, {45.0f, false}, {90.0f, false}}) {
        // Tilts the normal away from straight up by the given angle: 0 degrees gives (0, 1, 0) and
        // 90 gives (1, 0, 0).
        const float r = degrees * 3.14159265f / 180.0f;
        Touch(floor, {std::sin(r), std::cos(r), 0});
        EXPECT_EQ(ground->IsGrounded(), counts) << degrees;
        if (counts) {
            EXPECT_NEAR(ground->GroundAngle, degrees, 0.01f);
        }
        // Ends the contact before the next case; otherwise the 44 degree touch would still ground
        // the actor when 45 is tried.
        Leave(floor);
    }
    // With the default every contact counts, a ceiling too.
    detector->MaxAngle = std::numeric_limits<float>::infinity();
    // A normal pointing straight down is 180 degrees from up, still below an infinite limit.
    Touch(floor, {0, -1, 0});
    EXPECT_TRUE(ground->IsGrounded());
}

TEST_F(GroundContactTest, LosingTheLastColliderOrJointLeavesTheGroundOnce) {
    auto a = Floor("A"), b = Floor("B");
    Touch(a, {0, 1, 0});
    Touch(b, {0, 1, 0});
    // The second collider raises no new began event, since the actor was already grounded, but it
    // does take over as GroundObject.
    EXPECT_EQ(groundedCount, 1);
    EXPECT_EQ(ground->GroundObject, b->gameObject());
    EXPECT_EQ(ground->ContactCount, 2);
    Leave(a);
    EXPECT_TRUE(ground->IsGrounded());
    Leave(b);
    // B leaves twice on purpose: an exit for a collider that is no longer held must not raise the
    // ended event again.
    Leave(b);
    EXPECT_FALSE(ground->IsGrounded());
    EXPECT_EQ(leftCount, 1);

    // A joint holds the actor up once its colliders are gone.
    auto joints = actor->GetModule<JointConnectionModule>();
    Touch(a, {0, 1, 0});
    joints->AddJoint<engine::FixedJoint>("grab", Make("Rope"));
    // Joints are counted together with colliders: A and the "grab" joint make 2. Leaving A brings
    // it to 1, which still holds the actor up, and the Disconnect to 0, which raises the second
    // ended event.
    EXPECT_EQ(detector->ContactCount(), 2);
    Leave(a);
    EXPECT_TRUE(ground->IsGrounded());
    joints->Disconnect("grab");
    EXPECT_FALSE(ground->IsGrounded());
    EXPECT_EQ(leftCount, 2);
}

TEST_F(GroundContactTest, GraceAfterWalkingOffButNotAfterALaunch) {
    auto floor = Floor("Floor");
    Touch(floor, {0, 1, 0});
    Leave(floor);
    // 0.15 s after the exit lies inside the 0.2 s window; the further 0.1 s below makes 0.25 and
    // falls outside it.
    StepSeconds(0.15);
    EXPECT_TRUE(ground->WasGroundedWithin(0.2f));
    // Modes 1 and 2 have to give opposite answers, both during the grace time and after it. Mode 0
    // still matches once the grace is over.
    EXPECT_EQ(ground->MatchesGroundMode(2), !ground->MatchesGroundMode(1));
    StepSeconds(0.1);
    EXPECT_FALSE(ground->WasGroundedWithin(0.2f));
    EXPECT_EQ(ground->MatchesGroundMode(2), !ground->MatchesGroundMode(1));
    EXPECT_TRUE(ground->MatchesGroundMode(0));

    Touch(floor, {0, 1, 0});
    const auto launched = actor->Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kLaunched));
    // The launch ends the grounding at once although the floor was never left, and it cancels the
    // grace time: the same 0.2 s window that held after walking off now fails immediately.
    launched->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
    EXPECT_FALSE(ground->IsGrounded());
    EXPECT_FALSE(ground->WasGroundedWithin(0.2f));
    // Still touching after half a second: landed again, without a left-ground event.
    StepSeconds(0.45);
    EXPECT_FALSE(ground->IsGrounded());
    StepSeconds(0.1);
    EXPECT_TRUE(ground->IsGrounded());
    EXPECT_FALSE(ground->launched);
    // The single ended event comes from walking off at the start; neither the launch nor the new
    // landing added one.
    EXPECT_EQ(leftCount, 1);
}

TEST_F(GroundContactTest, AnOverrideRaisesOnlyOnAChange) {
    auto zone = Make("Zone");
    ground->SetOverride(zone, true);
    EXPECT_EQ(groundedCount, 1);
    EXPECT_TRUE(ground->grounded);
    EXPECT_EQ(ground->GroundObject, zone);
    EXPECT_EQ(ground->SurfaceName, GroundContactModule::GetSurfaceName(zone));
    // Repeating the same value and then clearing it with nullopt raises nothing, and the actor
    // stays grounded after the clear. The change to false is what raises the ended event.
    ground->SetOverride(zone, true);
    ground->SetOverride(zone, std::nullopt);
    EXPECT_EQ(groundedCount, 1);
    EXPECT_EQ(leftCount, 0);
    EXPECT_TRUE(ground->IsGrounded());
    ground->SetOverride(zone, false);
    EXPECT_EQ(leftCount, 1);
}

TEST_F(GroundContactTest, ARelayedClearLeavesTheGroundEvenWhenNotGrounded) {
    auto relay = actor->Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kRelayedEvent1));
    // The actor has touched nothing yet, so this ended event comes from the relay alone.
    relay->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
    EXPECT_EQ(leftCount, 1);
    auto floor = Floor("Floor");
    Touch(floor, {0, 1, 0});
    // The test sends no Leave for this floor. The loss has to be noticed within one step from the
    // collider being gone, which brings the count to 2.
    engine::Object::DestroyImmediate(floor->gameObject());
    Step();
    EXPECT_FALSE(ground->IsGrounded());
    EXPECT_EQ(leftCount, 2);
}

TEST_F(GroundContactTest, RefusedContactsDoNotGround) {
    auto floor = Floor("Floor");
    // The pair is ignored without a time limit before the touch, so the contact event still
    // arrives but must not ground the actor.
    CollisionIgnore::IgnoreAllFor(actor->GetComponent<engine::Rigidbody>(), floor, INFINITY);
    Touch(floor, {0, 1, 0});
    EXPECT_FALSE(ground->IsGrounded());

    auto other = Floor("Other");
    // A listener can veto a contact by refusing its arguments. For that to work the surface event
    // has to be raised, and the answer read, before the actor becomes grounded.
    actor->Events->Listen<SurfaceContactArgs>(
        ActorEvents::Name(ActorEvents::kSurfaceContact),
        engine::EventHandler<SurfaceContactArgs>::FromLambda(
            actor, [](const engine::Box&, const std::shared_ptr<SurfaceContactArgs>& args) { args->Refuse(); }),
        true);
    Touch(other, {0, 1, 0});
    EXPECT_FALSE(ground->IsGrounded());
    // Covers both halves of the test: neither the ignored floor nor the refused one raised a began
    // event.
    EXPECT_EQ(groundedCount, 0);
}

TEST(SplitArguments, KeepsEveryEmptyPart) {
    using Parts = std::vector<std::string>;
    // There is one part more than there are colons: two colons give three parts, and an empty text
    // gives one empty part, not an empty list.
    EXPECT_EQ(CommandHandlerProvider::SplitArguments("a::"), (Parts{"a", "", ""}));
    EXPECT_EQ(CommandHandlerProvider::SplitArguments("a:b:c"), (Parts{"a", "b", "c"}));
    EXPECT_EQ(CommandHandlerProvider::SplitArguments("word"), (Parts{"word"}));
    EXPECT_EQ(CommandHandlerProvider::SplitArguments(""), (Parts{""}));
}

TEST_F(GroundContactTest, TheSurfaceCheckComparesTheObjectsSurfaceId) {
    auto handler = CommandHandler::Make<SurfaceCheckHandler>(actor, Ref<ActorPart>());
    auto stone = Make("Stone");  // no surface of its own: the fallback id
    const int32_t id = SurfaceTypes::GetSurfaceId(stone);
    // Picks names from the table itself, so the test depends on no particular ids: one name with
    // the stone's id, one below it and one above it. The cases further down assume that the table
    // has an entry on each side.
    std::string equal, lower, higher;
    for (const auto& [name, value] : SurfaceTypes::IdByName()) {
        if (value == id && equal.empty()) equal = name;
        if (value < id) lower = name;
        if (value > id && higher.empty()) higher = name;
    }
    const std::string word = CommandWords::Surface;
    const auto check = [&](const std::string& text, engine::Box argument) {
        // A request that is not null means the surface check passed.
        return handler->CreateRequest(text, nullptr, std::vector<engine::Box>{std::move(argument)}) != nullptr;
    };
    struct Case {
        std::string text;
        bool passes;
    };
    // Without a mark the ids must be equal. With the at-least mark the stone's id may not be below
    // the named one, so the lower name passes and the higher fails; the at-most mark turns this
    // round. An unknown name fails, and so does a surplus third part.
    for (const Case& c : {Case{word + ":" + equal, true}, Case{word + ":" + lower, false},
                          Case{word + ":" + lower + CommandWords::SurfaceAtLeastMark, true},
                          Case{word + ":" + higher + CommandWords::SurfaceAtLeastMark, false},
                          Case{word + ":" + higher + CommandWords::SurfaceAtMostMark, true}, Case{word + ":nosuch", false},
                          Case{word + ":" + equal + ":x", false}})
        EXPECT_EQ(check(c.text, engine::Box(stone)), c.passes) << c.text;
    // The argument has to be the game object itself: its transform is turned down even though the
    // surface name matches, and so is a call without arguments.
    EXPECT_FALSE(check(word + ":" + equal, engine::Box(stone->transform())));
    EXPECT_FALSE(handler->CreateRequest(word + ":" + equal, nullptr, std::nullopt));
}

TEST_F(GroundContactTest, JointKeysAreUniqueAndAJointDestroyedElsewhereIsNoticed) {
    auto joints = actor->GetModule<JointConnectionModule>();
    int removed = 0;
    Count<JointEventArgs>(ActorEvents::kJointRemoved, removed);
    auto first = Make("First");
    first->AddComponent<engine::Rigidbody>();
    auto joint = joints->AddJoint<engine::FixedJoint>("grab", first);
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->connectedBody(), first->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(joint->enablePreprocessing());
    {
        // The capture lives just for this block, so the one error counted is the refusal of a key
        // already in use.
        LogCapture log(LogLevel::Error);
        EXPECT_FALSE(joints->AddJoint<engine::FixedJoint>("grab", first));
        EXPECT_EQ(log.Entries().size(), 1u);
    }

    // Re-targeting gives the first target its collisions back and keeps the joint.
    CollisionIgnore::IgnoreObjectsFor(actor->gameObject(), first, INFINITY);
    auto second = Make("Second");
    joints->Connect("grab", second);
    EXPECT_FALSE(CollisionIgnore::IsIgnored(actor->GetComponent<engine::Rigidbody>(), first->AddComponent<engine::BoxCollider>()));
    EXPECT_EQ(joints->Connected["grab"], second);
    // Compares with the joint made at the start: Connect changes the target of the existing joint
    // and does not create another.
    EXPECT_EQ(joints->GetJoint<engine::FixedJoint>("grab"), joint);

    // Destroying the joint directly raises nothing at first. The HasJoint query below finds the
    // dead entry, drops it and raises the removed event, which is why the count goes from 0 to 1
    // between the two checks.
    engine::Object::DestroyImmediate(joint);
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(joints->HasJoint("grab"));
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(joints->HasAnyJoint());

    // A target destroyed before its joint goes leaves nothing to restore.
    joints->AddJoint<engine::FixedJoint>("hold", second);
    engine::Object::DestroyImmediate(second);
    EXPECT_NO_THROW(joints->Disconnect("hold"));
    // The removed event is still raised when the joint's target is already gone.
    EXPECT_EQ(removed, 2);
}

} // namespace
} // namespace skarvel::testing
