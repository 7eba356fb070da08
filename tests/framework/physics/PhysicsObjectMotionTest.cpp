/*
 * Checks how a physics object corrects its own body and transform, through drag, facing, plane
 * lock, pose restore and extra gravity, and what it does when enabled or disabled, through the
 * flag event, ignored colliders and the registry. Some tests run whole frames, others call
 * GuardTransform or UpdateFacing directly to see the effect before a physics step can change it.
 * Where a value is taken at start, such as the base drag or the last good pose, a step has to run
 * before the test disturbs the object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

#include "core/physics/CollisionGroup.h"
#include "engine/physics/Physics.h"
#include "framework/events/FlagEventArgs.h"
#include "framework/events/GameEvents.h"
#include "framework/physics/PhysicsObjectRegistry.h"
#include "tests/framework/physics/PhysicsObjectFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

class PhysicsObjectMotionTest : public PhysicsObjectFixture {};

TEST_F(PhysicsObjectMotionTest, DragRisesFromOneUnitBelowTheDragSpeed) {
    auto prop = Prop("Crate");
    auto body = prop->Body();
    // Must be set before the first step, in which the object takes the body's drag as its
    // BaseDrag.
    body->set_drag(0.5f);
    prop->DragSpeed = 5.0f;
    Step();
    EXPECT_FLOAT_EQ(prop->BaseDrag, 0.5f);
    // With a DragSpeed of 5 the rise begins at 4. Speed 5.5 is 1.5 above that and adds 5 to the
    // base of 0.5, speed 7 is 3 above and adds 10, and speed 20 adds no more than 10.
    for (auto [speed, drag] : {std::pair{4.0f, 0.5f}, {5.5f, 5.5f}, {7.0f, 10.5f}, {20.0f, 10.5f}}) {
        body->set_velocity({0.0f, speed, 0.0f});
        // Called directly rather than through a step, so the speed just set is the one the drag is
        // worked out from.
        prop->GuardTransform();
        EXPECT_NEAR(body->drag(), drag, 1e-4f) << "speed " << speed;
    }
}

TEST_F(PhysicsObjectMotionTest, FacingIsZeroWithinNinetyDegreesOfZeroYaw) {
    auto prop = Prop("Crate");
    prop->KeepFacing = true;
    // 271 is only 89 degrees from zero going the other way, so it gives 0. Exactly 90 already
    // belongs to 180.
    for (auto [yaw, facing] : {std::pair{89.0f, 0}, {90.0f, 180}, {271.0f, 0}, {180.0f, 180}}) {
        prop->transform()->set_eulerAngles({0.0f, yaw, 0.0f});
        prop->UpdateFacing();
        EXPECT_EQ(prop->Facing, facing) << "yaw " << yaw;
    }
}

TEST_F(PhysicsObjectMotionTest, ATiltedBodyIsTurnedBackToItsFacingKeepingItsRoll) {
    auto prop = Prop("Crate");
    prop->KeepFacing = true;
    prop->transform()->set_eulerAngles({0.0f, 180.0f, 30.0f});
    Step();
    EXPECT_EQ(prop->Facing, 180);
    // A pitch either side of zero and a yaw that is 20 degrees off. The yaw of 200 is still on the
    // 180 side, so the facing does not flip.
    for (const Vector3& tilt : {Vector3(10.0f, 180.0f, 30.0f), Vector3(0.0f, 200.0f, 30.0f), Vector3(350.0f, 180.0f, 30.0f)}) {
        prop->transform()->set_eulerAngles(tilt);
        Step();
        const Vector3 euler = prop->transform()->eulerAngles();
        // The pitch may come back as a value just under 360 instead of 0, so it is compared as an
        // angle.
        EXPECT_NEAR(std::abs(engine::Mathf::DeltaAngle(euler.x, 0.0f)), 0.0f, 0.01f) << "tilt " << tilt.x << " " << tilt.y;
        EXPECT_NEAR(euler.y, 180.0f, 0.01f);
        EXPECT_NEAR(euler.z, 30.0f, 0.01f);
    }
}

TEST_F(PhysicsObjectMotionTest, ANaNPoseIsLoggedAndPutBack) {
    auto prop = Prop("Crate", {1.0f, 2.0f, 0.0f});
    // Asleep, the first frames guard nothing: the first guarded step finds the NaN.
    prop->SleepAtStart = true;
    Step();
    // The guard passes over a sleeping body, so it has to be awake for the NaN to be found.
    prop->Body()->WakeUp();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad component is enough to put the whole position back.
    prop->transform()->set_localPosition({nan, 2.0f, 0.0f});
    prop->GuardTransform();
    EXPECT_EQ(prop->transform()->localPosition(), Vector3(1.0f, 2.0f, 0.0f)) << "the pose taken at start";
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("Crate"), std::string::npos);

    // Some frames with a good pose pass before the second fault. A NaN in the scale alone restores
    // the scale, leaves the position where it had settled, and logs one more error.
    Step(3);
    const Vector3 settled = prop->transform()->localPosition();
    prop->transform()->set_localScale({1.0f, nan, 1.0f});
    prop->GuardTransform();
    EXPECT_EQ(prop->transform()->localScale(), Vector3::one());
    EXPECT_EQ(prop->transform()->localPosition(), settled);
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(PhysicsObjectMotionTest, PlaneLockMovesADynamicBodyAndAKinematicTransform) {
    for (bool kinematic : {false, true}) {
        auto prop = Prop(kinematic ? "Kinematic" : "Dynamic", {0.0f, 0.0f, 1.0f});
        prop->LockPlane = true;
        prop->Body()->set_isKinematic(kinematic);
        Step();
        // The first step has already had a chance to bring z to 0, so the object is pushed off the
        // plane again. The guard then sets a kinematic transform to z 0 at once, while a dynamic
        // one still reads 1 until the step below.
        prop->transform()->set_position({2.0f, 0.0f, 1.0f});
        prop->GuardTransform();
        EXPECT_FLOAT_EQ(prop->transform()->position().z, kinematic ? 0.0f : 1.0f) << "a dynamic body moves in the step";
        Step();
        EXPECT_NEAR(prop->transform()->position().z, 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsObjectMotionTest, AFlaggedObjectIsAnnouncedAgainWhenReEnabled) {
    std::vector<bool> heard;
    auto handler = engine::EventHandler<FlagEventArgs>::FromFunction(
        [&heard](const engine::Box&, const std::shared_ptr<FlagEventArgs>& args) { heard.push_back(args->Value()); });
    // The last argument adds the handler when true and removes it when false. The handler refers
    // to the local vector, so the removal at the end must stay.
    GameEvents::Bus().Subscribe<FlagEventArgs>(GameEvents::kPhysicsFlagChanged, handler, true);
    auto prop = Prop("Crate");
    prop->Flag = true;
    Step();
    EXPECT_EQ(heard, std::vector<bool>{true});
    // Disabling announces false and enabling announces true, both without a step. Flag itself
    // stays true throughout, which is what lets the object be announced again.
    prop->gameObject()->SetActive(false);
    prop->gameObject()->SetActive(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(prop->Flag);
    GameEvents::Bus().Subscribe<FlagEventArgs>(GameEvents::kPhysicsFlagChanged, handler, false);
}

TEST_F(PhysicsObjectMotionTest, ExtraGravityActsOnlyWhileTheObjectMoves) {
    auto resting = Prop("Resting");
    auto moving = Prop("Moving", {5.0f, 0.0f, 0.0f});
    // Prop switches normal gravity off, so any fall here comes from ExtraGravity. The sideways
    // speed of 2 is what counts as moving.
    for (const auto& prop : {resting, moving}) prop->ExtraGravity = 20.0f;
    moving->Body()->set_velocity({2.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_FLOAT_EQ(resting->Body()->velocity().y, 0.0f);
    EXPECT_LT(moving->Body()->velocity().y, -1.0f);
}

TEST_F(PhysicsObjectMotionTest, AnObjectWithoutABodyIsHeldEachFrame) {
    auto object = Make("Sign");
    object->transform()->set_position({1.0f, 2.0f, 3.0f});
    object->transform()->set_eulerAngles({20.0f, 90.0f, 30.0f});
    auto prop = object->AddComponent<PhysicsObject>();
    // With no body to move, the transform is set directly: z goes from 3 to -1, pitch and yaw go
    // to 0, and the roll of 30 is kept. With a body, a yaw of 90 would have given a facing of 180.
    prop->LockPlane = true;
    prop->PlaneZ = -1.0f;
    prop->KeepFacing = true;
    Step();
    EXPECT_EQ(object->transform()->position(), Vector3(1.0f, 2.0f, -1.0f));
    const Vector3 euler = object->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f) << "without a body the facing stays 0";
    EXPECT_NEAR(euler.z, 30.0f, 1e-3f);
}

TEST_F(PhysicsObjectMotionTest, IgnoredObjectsAndCollisionGroups) {
    auto wall = Make("Wall");
    wall->AddComponent<engine::BoxCollider>();
    auto fence = Make("Fence");
    fence->AddComponent<engine::BoxCollider>();
    auto object = Make("Crate");
    // Kept inactive while it is built, because the ignore lists are applied on enabling and have
    // to be filled in by then.
    object->SetActive(false);
    object->AddComponent<engine::BoxCollider>();
    object->AddComponent<engine::Rigidbody>();
    auto prop = object->AddComponent<PhysicsObject>();
    // The empty reference checks that a null entry is skipped and does not stop the rest of the
    // list.
    prop->IgnoreObjects = {wall, Ref<engine::GameObject>()};
    // Group names are separated by line breaks and end up as two entries in GroupNames.
    prop->CollisionGroups = "Fences\nGates";
    // The object is inactive while the component is added, so the group name is already set when
    // the component is enabled.
    auto group = [](const Ref<engine::GameObject>& object, const char* name) {
        object->SetActive(false);
        object->AddComponent<CollisionGroup>()->groupName = name;
        object->SetActive(true);
    };
    // This group exists before the crate is enabled, and the gate's comes after. Together they
    // cover both orders in which the two sides can meet.
    group(fence, "Fences");
    object->SetActive(true);
    auto own = object->GetComponent<engine::Collider>();
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own, wall->GetComponent<engine::Collider>()));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own, fence->GetComponent<engine::Collider>()));
    EXPECT_EQ(prop->GroupNames, (std::vector<std::string>{"Fences", "Gates"}));

    // A group that appears later is ignored too; one not listed is not.
    auto gate = Make("Gate");
    gate->AddComponent<engine::BoxCollider>();
    group(gate, "Gates");
    auto door = Make("Door");
    door->AddComponent<engine::BoxCollider>();
    group(door, "Doors");
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own, gate->GetComponent<engine::Collider>()));
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(own, door->GetComponent<engine::Collider>()));
}

TEST_F(PhysicsObjectMotionTest, TheRegistryListsEnabledObjectsOnce) {
    auto a = Prop("A");
    auto b = Prop("B");
    auto registry = PhysicsObjectRegistry::Instance();
    // Objects are listed as soon as they are added, in the order of enabling. An object that is
    // disabled and enabled again therefore moves to the end, and is not listed twice.
    EXPECT_EQ(registry->Objects, (std::vector<Ref<PhysicsObject>>{a, b}));
    a->set_enabled(false);
    EXPECT_EQ(registry->Objects, std::vector<Ref<PhysicsObject>>{b});
    a->set_enabled(true);
    EXPECT_EQ(registry->Objects, (std::vector<Ref<PhysicsObject>>{b, a}));
}

} // namespace
} // namespace skarvel::testing
