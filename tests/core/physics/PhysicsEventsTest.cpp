/*
 * Checks that the PhysicsEvents component passes the engine's trigger and collision messages on to
 * its subscribers. Handlers made by the fixture write down the kind and arguments of what they
 * receive, and the tests then move a ball and read that record. Trigger messages carry the other
 * collider and collision messages carry the contact report, with the remaining field left null.
 */
#include <gtest/gtest.h>

#include "core/physics/PhysicsEvents.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel {
namespace {

using engine::Box;
using engine::BoxCollider;
using engine::Ref;

// Both lists grow by one per call, so an index names the same message in each.
struct Seen {
    std::vector<std::string> kinds;
    std::vector<std::shared_ptr<PhysicsEventArgs>> args;
};

class PhysicsEventsTest : public engine::testing::PhysicsTest {
protected:
    PhysicsEvents::Event::Handler Recorder(const std::string& kind) {
        return PhysicsEvents::Event::Handler::FromFunction(
            [this, kind](const Box& sender, const std::shared_ptr<PhysicsEventArgs>& args) {
                // Compared when the event fires, so relay has to be set before the first step,
                // though not before the handler is made.
                EXPECT_TRUE(sender.As<Ref<PhysicsEvents>>() == relay);
                seen.kinds.push_back(kind);
                seen.args.push_back(args);
            });
    }
    Seen seen;
    Ref<PhysicsEvents> relay;
};

TEST_F(PhysicsEventsTest, TriggerMessagesReachSubscribersWithTheOtherCollider) {
    auto volume = Make("Volume");
    auto box = volume->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    relay = volume->AddComponent<PhysicsEvents>();
    // Kept in a variable because adding it twice and removing it later both need the same handler;
    // the one for Enter is not removed.
    auto exit = Recorder("Exit");
    relay->TriggerExit += exit;
    relay->TriggerExit += exit;
    relay->TriggerEnter += Recorder("Enter");
    auto ball = Ball("Ball", {0.0f, 0.0f, 0.0f}, 0.25f);
    ball->set_useGravity(false);
    Step(2);
    // Moving the ball well outside the box ends the overlap, and the next steps report the exit.
    ball->transform()->set_position({5.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_EQ(seen.kinds, (std::vector<std::string>{"Enter", "Exit", "Exit"})) << "added twice, called twice";
    const auto& args = seen.args.back();
    EXPECT_EQ(args->Collision(), nullptr);
    EXPECT_TRUE(args->Collider() == ball->GetComponent<engine::SphereCollider>());
    relay->TriggerExit -= exit;
    EXPECT_EQ(relay->TriggerExit.Count(), 1u) << "one removal leaves one";
}

TEST_F(PhysicsEventsTest, CollisionMessagesCarryTheContactReport) {
    auto ground = Ground();
    relay = ground->gameObject()->AddComponent<PhysicsEvents>();
    relay->CollisionEnter += Recorder("Enter");
    Ball("Ball", {0.0f, 0.6f, 0.0f});
    Step(10);
    ASSERT_EQ(seen.kinds, std::vector<std::string>{"Enter"});
    // Asserted first, since the last check reads through this pointer.
    ASSERT_NE(seen.args[0]->Collision(), nullptr);
    EXPECT_TRUE(seen.args[0]->Collider() == nullptr);
    EXPECT_EQ(seen.args[0]->Collision()->gameObject()->name(), "Ball");
}

} // namespace
} // namespace skarvel
