/*
 * Checks grabbing a body with the pointer, from the ray through the screen to the joint that drags
 * it and the release that restores its drag. The fixture puts a ball in the line of sight of a
 * camera, so that pressing at the screen centre hits it. Holds are looked after in updates, which
 * means that pointer changes need a step to take effect. Ended holds leave their handle behind for
 * the next grab.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/physics/PhysicsGrab.h"
#include "engine/app/Screen.h"
#include "engine/input/HeadlessInput.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel {
namespace {

using engine::HeadlessInput;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector2;
using engine::Vector3;

// The middle of the 200 by 100 screen set in SetUp, where the ray runs straight along +z into the
// ball.
constexpr Vector2 kCentre{100.0f, 50.0f};

class PhysicsGrabTest : public engine::testing::PhysicsTest {
protected:
    /// A main camera at the origin looking along +z at a floating ball 5 units away.
    void SetUp() override {
        PhysicsTest::SetUp();
        engine::Screen::SetResolution(200, 100, true);
        auto camera = Make("Camera");
        camera->set_tag("MainCamera");
        camera->AddComponent<engine::Camera>();
        ball = Ball("Ball", {0.0f, 0.0f, 5.0f});
        ball->set_useGravity(false);
    }
    /// Presses button 0 at the centre and grabs what is under it.
    bool GrabAtCentre(const DragConfig& config = PhysicsGrab::DefaultConfig()) {
        HeadlessInput::PressMouse(0, kCentre);
        // The press has to pass through a frame before the grab, because the hold checks the
        // button state.
        Step();
        return PhysicsGrab::GrabAtScreenPoint(config, {kCentre.x, kCentre.y, 0.0f});
    }
    size_t Holds() { return PhysicsGrab::Instance()->Handles().size(); }

    Ref<Rigidbody> ball;
};

TEST_F(PhysicsGrabTest, TheDefaultHoldDragsTheBodyAfterThePointerUntilTheButtonIsUp) {
    ASSERT_TRUE(GrabAtCentre());
    ASSERT_EQ(Holds(), 1u);
    // Still read after the release below, which works because an ended hold keeps its handle for
    // reuse.
    const DragHandle& handle = *PhysicsGrab::Instance()->Handles()[0];
    // The ball's centre is 5 away; its radius and the distance to the near plane take off 0.8
    // together, leaving 4.2.
    EXPECT_NEAR(handle.distance, 4.2f, 1e-4f) << "from the ray origin on the near plane";
    EXPECT_TRUE(handle.joint->connectedBody() == ball);
    EXPECT_EQ(handle.joint->xDrive().positionSpring, 500.0f);
    EXPECT_EQ(handle.joint->zDrive().positionDamper, 5.0f);
    EXPECT_EQ(handle.joint->slerpDrive().positionSpring, 0.0f) << "rotation is not driven";
    EXPECT_EQ(handle.joint->rotationDriveMode(), engine::RotationDriveMode::Slerp);
    EXPECT_EQ(ball->drag(), 10.0f);
    EXPECT_EQ(ball->angularDrag(), 5.0f);

    // Halfway from the centre to the right edge, at the same height, so the pull should be
    // sideways and y should stay near 0.
    HeadlessInput::MoveMouse({150.0f, 50.0f});
    Step(60);
    EXPECT_GT(ball->position().x, 1.0f) << "pulled to the right with the pointer";
    EXPECT_NEAR(ball->position().y, 0.0f, 0.05f);
    EXPECT_EQ(Holds(), 1u);

    HeadlessInput::ReleaseMouse(0, {150.0f, 50.0f});
    Step();
    EXPECT_EQ(Holds(), 0u);
    EXPECT_FALSE(handle.joint->connectedBody());
    // The values from before the grab, saved when the hold replaced them with 10 and 5.
    EXPECT_EQ(ball->drag(), 0.0f);
    EXPECT_EQ(ball->angularDrag(), 0.05f);
}

TEST_F(PhysicsGrabTest, MissesKinematicBodiesAndBareCollidersWithoutMakingAnything) {
    ball->set_isKinematic(true);
    EXPECT_FALSE(GrabAtCentre());
    // The ball is taken out of the ray's way so that it reaches the wall, which has a collider but
    // no rigidbody to drag.
    ball->gameObject()->SetActive(false);
    auto wall = Make("Wall");
    wall->transform()->set_position({0.0f, 0.0f, 8.0f});
    wall->AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(GrabAtCentre());
    // The manager and the holder come into being with a successful grab, so failed ones must leave
    // nothing in the scene.
    EXPECT_FALSE(engine::GameObject::Find("PhysicsGrab"));
    EXPECT_FALSE(engine::GameObject::Find("PhysicsGrab Holder"));
}

TEST_F(PhysicsGrabTest, HooksDecideHowLongTheHoldLastsAndWhatIsRestored) {
    DragConfig once = PhysicsGrab::DefaultConfig();
    once.keepHolding = nullptr;
    once.onRelease = nullptr;
    ASSERT_TRUE(GrabAtCentre(once));
    Step();
    EXPECT_EQ(Holds(), 0u) << "no keepHolding: ends at the first update";
    EXPECT_EQ(ball->drag(), 10.0f) << "no onRelease: the drag stays";

    // The previous hold restored nothing, so known values are put back by hand.
    ball->set_drag(1.0f);
    ball->set_angularDrag(0.05f);
    DragConfig untouched = PhysicsGrab::DefaultConfig();
    // NaN means "leave the drag alone": it is neither changed nor saved, and savedDrag stays NaN
    // to tell the release so.
    untouched.drag = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(GrabAtCentre(untouched));
    EXPECT_EQ(ball->drag(), 1.0f);
    EXPECT_TRUE(std::isnan(PhysicsGrab::Instance()->Handles()[0]->savedDrag));
    // Changed during the hold, to show that releasing does not overwrite it. The angular drag was
    // still replaced and goes back to 0.05.
    ball->set_drag(3.0f);
    PhysicsGrab::Release(ball);
    EXPECT_EQ(ball->drag(), 3.0f) << "nothing saved, nothing restored";
    EXPECT_EQ(ball->angularDrag(), 0.05f);
}

TEST_F(PhysicsGrabTest, GrabbingAHeldBodyEndsItsHoldAndIdleHandlesAreReused) {
    int released = 0;
    DragConfig counted = PhysicsGrab::DefaultConfig();
    // This hook takes the place of the default one, so it has to restore the drag itself as well
    // as count.
    counted.onRelease = [&](DragHandle& handle) {
        ++released;
        PhysicsGrab::RestoreDrag(handle);
    };
    ASSERT_TRUE(GrabAtCentre(counted));
    const Ref<engine::ConfigurableJoint> first = PhysicsGrab::Instance()->Handles()[0]->joint;
    // Grabbing the same body ends the first hold before the new one takes a handle, which is why
    // the freed handle, and so the same joint, is used again.
    ASSERT_TRUE(GrabAtCentre(counted));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Holds(), 1u);
    EXPECT_TRUE(PhysicsGrab::Instance()->Handles()[0]->joint == first) << "the pooled handle came back";

    PhysicsGrab::Release(ball);
    // The idle handle now refers to a destroyed joint, and the next grab has to notice this and
    // build a new holder.
    engine::Object::DestroyImmediate(first->gameObject());
    ASSERT_TRUE(GrabAtCentre(counted));
    const Ref<engine::ConfigurableJoint> fresh = PhysicsGrab::Instance()->Handles()[0]->joint;
    EXPECT_TRUE(fresh && fresh != first) << "a holder that is gone is not reused";
    EXPECT_TRUE(fresh->connectedBody() == ball);
}

} // namespace
} // namespace skarvel
