/*
 * Drives a body's vertical velocity by hand and checks the drag it ends up with: the base value
 * while it rises, a delayed tween up to a multiple of that while it falls, and the base again on
 * landing or renewed rising. Each test sets a velocity, steps frames and reads the drag and the
 * Falling flag. Landing is played by invoking the ground contact event on the actor's bus.
 */
#include <gtest/gtest.h>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "bodies/drag/DragController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/bodies/BodyFixture.h"
#include "tween/host/Tweens.h"

namespace skarvel::testing {
namespace {

using engine::Ref;

class DragControllerTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Tweens::Configure();
        actor = MakeActor("Frog");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        // Set before the controller is added; the first test expects BaseDrag to hold this 0.5.
        body->set_drag(0.5f);
        actor->gameObject()->AddComponent<engine::BoxCollider>();
        drag = actor->gameObject()->AddComponent<DragController>();
        drag->FallDragDelay = 0.2f;
        drag->FallDragDuration = 0.4f;
        drag->FallDragFactor = 4.0f;
        Step();
    }

    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
    Ref<DragController> drag;
};

TEST_F(DragControllerTest, AJumpKeepsTheBaseDragUpThenRaisesItFromTheApexUntilLanding) {
    EXPECT_FLOAT_EQ(drag->BaseDrag, 0.5f);
    body->set_velocity({0.0f, 5.0f, 0.0f});
    Step();
    while (body->velocity().y >= 0.0f) {
        EXPECT_FLOAT_EQ(body->drag(), 0.5f);
        EXPECT_FALSE(drag->Falling);
        Step();
    }
    Step();
    ASSERT_TRUE(drag->Falling);
    const float apex = engine::Time::time();
    // Nothing moves during the delay; the full factor is reached after the duration.
    while (engine::Time::time() < apex + 0.15f) {
        EXPECT_FLOAT_EQ(body->drag(), 0.5f);
        Step();
    }
    while (engine::Time::time() < apex + 0.8f) Step();
    // Base 0.5 times factor 4 gives 2.0. Delay 0.2 plus duration 0.4 end the tween about 0.6 s
    // after the apex, so 0.8 leaves some slack.
    EXPECT_NEAR(body->drag(), 2.0f, 1e-3f);

    auto floor = Make("Floor")->AddComponent<engine::BoxCollider>();
    actor->Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundContactBegan))
        ->Invoke(engine::Box(), std::make_shared<SurfaceContactArgs>("Stone", floor->gameObject(), floor));
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FALSE(drag->Falling);
}

TEST_F(DragControllerTest, RisingAgainMidTweenRestoresTheBaseDrag) {
    body->set_velocity({0.0f, -1.0f, 0.0f});
    Step();
    ASSERT_TRUE(drag->Falling);
    // Enough frames to get past the 0.2 s delay, so the rise below interrupts a tween that has
    // already changed the drag.
    Step(20);
    EXPECT_GT(body->drag(), 0.5f);
    body->set_velocity({0.0f, 3.0f, 0.0f});
    Step();
    EXPECT_FALSE(drag->Falling);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    Step(10);  // still rising
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
}

} // namespace
} // namespace skarvel::testing
