/*
 * Checks an actor's event bus from both ends: contacts that arrive through a physics run, and
 * direct publishes and subscriptions. A listener is bound to a key from the ActorEvents catalogue,
 * a relay on the actor's object turns a collision into a contact description, and the bus hands
 * that description to the listeners. The later tests pin the catalogue of ids, names and payload
 * types, and the way a description works out its root from a collider.
 */
#include <gtest/gtest.h>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEventRelay.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/MessageReceivedEventArgs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ValueEventArgs.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;

class ActorEventBusTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // One frame now lasts one fixed step, so the number given to Step is also the number of
        // physics steps to expect.
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
    }
};

TEST_F(ActorEventBusTest, CollisionListenersShareOneDescriptionThatIsEmptyAfterwards) {
    auto ground = Make("Ground");
    ground->transform()->set_position({0.0f, -0.5f, 0.0f});
    // The ground's top face lies at y = -0.5 + 1.0 / 2 = 0, below the crate's centre at 0.6, so
    // the crate has to fall before the two touch.
    ground->AddComponent<engine::BoxCollider>()->set_size({20.0f, 1.0f, 20.0f});
    // Built inactive so that collider and body are already present when activation sets the actor
    // up.
    auto object = MakeInactive("Crate");
    object->transform()->set_position({0.0f, 0.6f, 0.0f});
    object->AddComponent<engine::BoxCollider>();
    object->AddComponent<engine::Rigidbody>();
    auto actor = object->AddComponent<ActorRoot>();
    object->SetActive(true);
    auto relay = object->GetComponent<ActorEventRelay>();
    ASSERT_TRUE(relay);

    std::vector<std::shared_ptr<CollisionContactInfo>> seen;
    // Text is taken during delivery because the shared description is emptied afterwards; the
    // pointers in seen could no longer tell what it held.
    std::vector<std::string> filled;
    auto listener = [&](const Box&, const std::shared_ptr<CollisionContactInfo>& info) {
        seen.push_back(info);
        filled.push_back(info->Root()->name() + "/" + info->GameObject()->name() + "/" +
                         (info->Collider() ? "collider" : "-") + "/" + (info->Rigidbody() ? "body" : "-") + "/" +
                         (info->HingeJoint() ? "hinge" : "-") + "/" + (info->Collision() ? "collision" : "-"));
    };
    const auto key = ActorEvents::Name(ActorEvents::kCollisionEnter);
    actor->Events->Listen<CollisionContactInfo>(
        key, engine::EventHandler<CollisionContactInfo>::FromFunction(listener), true);
    // Wrapping the listener in a second lambda gives a separate handler that feeds the same two
    // vectors.
    actor->Events->Listen<CollisionContactInfo>(
        key, engine::EventHandler<CollisionContactInfo>::FromFunction([&](const Box& s, const auto& i) { listener(s, i); }),
        true);
    Step(30);
    // One enter event times two listeners. This is an assertion that stops the test, since the
    // lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(filled[0], filled[1]);
    // The crate's relay reports the ground: a static collider is its own root, with no body or hinge.
    EXPECT_EQ(filled[0], "Ground/Ground/collider/-/-/collision");
    EXPECT_TRUE(seen[0]->Root().IsEmpty() && seen[0]->Collider().IsEmpty() && !seen[0]->Collision());
}

TEST_F(ActorEventBusTest, PublishingUnderAnUnboundKeyDeliversNothingAndCreatesNoChannel) {
    auto actor = MakeActor();
    // Compared with a count taken beforehand, because a new actor may already have channels of its
    // own.
    const int before = actor->Events->Bus()->Channels.Count();
    actor->Events->Publish("Nobody", Box(), std::make_shared<engine::EventArgs>());
    EXPECT_EQ(actor->Events->Bus()->Channels.Count(), before);
}

TEST_F(ActorEventBusTest, TheCatalogueHas35IdsAndFixesChannelsForLaterBinders) {
    EXPECT_EQ(ActorEvents::Names().Count(), 35);
    EXPECT_EQ(ActorEvents::PayloadTypes().Count(), 35);
    for (int id : {19, 20, 27}) EXPECT_FALSE(ActorEvents::Names().ContainsKey(id)) << id;
    const std::pair<int, const char*> shared[] = {{11, GameEvents::kHealthDecreased}, {12, GameEvents::kHealthIncreased},
                                                  {13, GameEvents::kHealthDepleted}, {24, GameEvents::kCommandStarted},
                                                  {25, GameEvents::kActorStateChanged}};
    for (const auto& [id, name] : shared) EXPECT_EQ(ActorEvents::Name(id), name) << id;
    // Two ids with one name would end up on the same channel; Add returns false for such a repeat.
    engine::HashSet<std::string> distinct;
    for (const auto& entry : ActorEvents::Names()) EXPECT_TRUE(distinct.Add(entry.Value)) << entry.Value;

    // Subscribers by id come first; the declarers' typed bindings then find their channels.
    auto actor = MakeActor();
    const auto untyped = engine::EventHandler<engine::EventArgs>::FromFunction(
        [](const Box&, const std::shared_ptr<engine::EventArgs>&) {});
    // The channel's payload type comes from the catalogue, since the handler itself names just the
    // base EventArgs. Id 25 must then accept ValueEventArgs and id 14 MessageReceivedEventArgs.
    for (int id : {25, 14})
        actor->Events->Subscribe(ActorEvents::Name(id), untyped, ActorEvents::PayloadTypes()[id], true);
    EXPECT_NO_THROW(actor->Events->GetEvent<ValueEventArgs>(ActorEvents::Name(25)));
    EXPECT_NO_THROW(actor->Events->GetEvent<MessageReceivedEventArgs>(ActorEvents::Name(14)));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ActorEventBusTest, ADescriptionFromAColliderFindsItsRootAndHinge) {
    auto wall = Make("Wall");
    auto wallCollider = wall->AddComponent<engine::BoxCollider>();
    auto body = Make("Body");
    body->AddComponent<engine::Rigidbody>();
    auto hinge = body->AddComponent<engine::HingeJoint>();
    // The limb has a collider but no body of its own, so the root must be found on its parent
    // while GameObject stays the limb.
    auto limb = Make("Limb", body)->AddComponent<engine::BoxCollider>();

    ContactInfo info;
    info.SetFromCollider(limb);
    EXPECT_TRUE(info.Root() == body);
    EXPECT_TRUE(info.GameObject() == limb->gameObject());
    EXPECT_TRUE(info.HingeJoint() == hinge);
    // The same description is filled again on purpose: the wall has neither body nor hinge, so
    // values from the limb would show here.
    info.SetFromCollider(wallCollider);
    EXPECT_TRUE(info.Root() == wall);
    EXPECT_TRUE(info.Rigidbody().IsEmpty());
    EXPECT_TRUE(info.HingeJoint().IsEmpty()) << "no joint left over from the previous contact";
}

} // namespace
} // namespace skarvel::testing
