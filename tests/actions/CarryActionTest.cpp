/*
 * Runs the carry command on a crate frame by frame and checks how the carry passes it on to the
 * throw. The fixture puts a gravity-free body, a carry action and a throw action on one actor. A
 * test starts a request with a crate as its argument, steps the simulation, and reads slot 1, the
 * crate's active flag and its velocity to tell which phase it is in. While held, the crate is
 * inactive and slot 1 is taken; once thrown, it is active again and the slot is free.
 */
#include <gtest/gtest.h>

#include "actions/attachment/CarryAction.h"
#include "actions/attachment/ThrowAction.h"
#include "actions/targets/TargetRequest.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "tests/actions/AttachmentFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

class CarryTest : public AttachmentTest {
protected:
    // Turning and the throw's move time are switched off, so the timings in the tests come from
    // the pickup delay and the hold time alone. Gravity is off for actor and crates, so a crate's
    // velocity comes from the throw and not from falling.
    void SetUp() override {
        AttachmentTest::SetUp();
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        carrier = actor->gameObject()->AddComponent<CarryAction>();
        carrier->TurnFirst = false;
        thrower = actor->gameObject()->AddComponent<ThrowAction>();
        thrower->MoveTime = 0.0f;
        Step();
    }
    Ref<engine::GameObject> Crate(float x, float mass = 1.0f) {
        auto crate = MakeCrate("Crate");
        crate->transform()->set_position(Vector3(x, 0.0f, 0.0f));
        const auto crateBody = crate->GetComponent<engine::Rigidbody>();
        crateBody->set_useGravity(false);
        crateBody->set_mass(mass);
        return crate;
    }
    std::shared_ptr<Request> Carry(const Ref<engine::GameObject>& crate) {
        return actor->RunCommand(carrier->Name(), std::vector<engine::Box>{engine::Box(crate)});
    }
    /// Steps until the request is done; the frames it took.
    int Finish(const std::shared_ptr<Request>& request) {
        int frames = 0;
        // The limit keeps a stuck request from hanging the test. Such a request returns 200, so a
        // check like "fewer than 30 frames" also proves that the request ended.
        while (!request->IsDone() && frames < 200) {
            Step();
            ++frames;
        }
        return frames;
    }

    Ref<engine::Rigidbody> body;
    Ref<CarryAction> carrier;
    Ref<ThrowAction> thrower;
};

TEST_F(CarryTest, TheThrowLeavesAlongTheCarrySideWithSpeedOverMassAndSpin) {
    struct Case {
        const char* name;
        float yaw;
        float x;
        float mass;
        float expectedX;
        float spinSign;
    };
    // Speed is 85 divided by mass, signed by the side: mass 1 on the right gives 85, mass 2 gives
    // 85 / 2 = 42.5, and yaw 270 with the crate at x = -1 gives -85. The spin about z has the
    // opposite sign to the throw.
    for (const Case c : {Case{"right", 0.0f, 1.0f, 1.0f, 85.0f, -1.0f}, Case{"left", 270.0f, -1.0f, 1.0f, -85.0f, 1.0f},
                         Case{"heavy", 0.0f, 1.0f, 2.0f, 42.5f, -1.0f}}) {
        SCOPED_TRACE(c.name);
        actor->transform()->set_rotation(engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
        auto crate = Crate(c.x, c.mass);
        const auto crateBody = crate->GetComponent<engine::Rigidbody>();
        float thrownX = 0.0f;
        const auto request = Carry(crate);
        ASSERT_TRUE(request);
        for (int i = 0; i < 200 && !request->IsDone(); ++i) {
            Step();
            // Zero means "not thrown yet". Before the pickup the crate is also active with slot 1
            // free, but it is at rest, so the value stays 0 and the search goes on until the first
            // launched frame.
            if (thrownX == 0.0f && crate->activeSelf() && slots->IsSlotFree(1)) thrownX = crateBody->velocity().x;
        }
        Step();  // the spin impulse acts in the physics step
        EXPECT_EQ(request->State(), Request::Succeeded);
        EXPECT_NEAR(thrownX, c.expectedX, 1e-3f);
        EXPECT_GT(crateBody->angularVelocity().z * c.spinSign, 0.0f);
        engine::Object::DestroyImmediate(crate);
    }
}

TEST_F(CarryTest, WithoutHoldTimeTheThrowFollowsThePlacementInOneStep) {
    carrier->HoldTime = 0.0f;
    carrier->PickupDelay = 0.0f;
    auto crate = Crate(1.0f);
    const auto request = Carry(crate);
    EXPECT_FALSE(crate->activeSelf());  // attached, pending
    Step();
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_EQ(request->State(), Request::Succeeded);
}

TEST_F(CarryTest, AFrozenActorHoldsOnUntilItThaws) {
    auto crate = Crate(1.0f);
    const auto request = Carry(crate);
    Step(15);
    ASSERT_FALSE(slots->IsSlotFree(1));
    // The freeze starts while the crate is already held, so it is the throw that has to wait, not
    // the pickup.
    body->set_constraints(engine::RigidbodyConstraints::FreezeAll);
    Step(60);
    EXPECT_FALSE(slots->IsSlotFree(1));
    EXPECT_TRUE(request->IsRunning());
    body->set_constraints(engine::RigidbodyConstraints::None);
    // The thaw must end the carry within 30 frames, half the time it was just kept frozen.
    EXPECT_LT(Finish(request), 30);
    EXPECT_TRUE(slots->IsSlotFree(1));
}

TEST_F(CarryTest, CarryingTheOwnSecondaryTargetHoldsTheFirstLock) {
    auto crate = Crate(1.0f);
    carrier->PickupDelay = 0.0f;  // the lock is decided as the command starts
    actor->GetModule<TargetAwareness>()->SetSecondaryTarget(crate);
    const auto locks = actor->GetModule<LockRegistry>();
    const std::string first(LockNames::At(3)), second(LockNames::At(4));
    const auto request = Carry(crate);
    Step(5);
    EXPECT_FALSE(locks->IsFree(first));
    EXPECT_TRUE(locks->IsFree(second));  // the carry side is the facing
    Finish(request);
    EXPECT_TRUE(locks->IsFree(first));
}

TEST_F(CarryTest, ACancelHandsTheObjectToTheThrow) {
    auto crate = Crate(1.0f);
    // A long hold makes sure that the interrupt arrives while the crate is still in the slot.
    carrier->HoldTime = 5.0f;
    const auto request = Carry(crate);
    Step(20);
    ASSERT_FALSE(slots->IsSlotFree(1));
    // The request fails and the crate leaves the slot within this call, before another frame runs.
    // The launch speed is read one step later.
    carrier->Interrupt(request);
    EXPECT_EQ(request->State(), Request::Failed);
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_TRUE(crate->activeSelf());
    Step();
    EXPECT_GT(crate->GetComponent<engine::Rigidbody>()->velocity().x, 1.0f);
}

TEST_F(CarryTest, AnEmptiedSlotOrABodilessObjectIsNotLaunched) {
    carrier->PickupDelay = 0.0f;
    carrier->HoldTime = 0.01f;
    // The slot is emptied just before the throw: the carry completes without one.
    auto crate = Crate(1.0f);
    auto request = Carry(crate);
    Step();
    ASSERT_FALSE(slots->IsSlotFree(1));
    slots->Release(1);
    Finish(request);
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_FLOAT_EQ(crate->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f);

    auto plain = Crate(1.0f);
    // Without a body there is no velocity to set, so the carry only has to finish, free the slot
    // and show the object again.
    engine::Object::DestroyImmediate(plain->GetComponent<engine::Rigidbody>());
    request = Carry(plain);
    Finish(request);
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_TRUE(slots->IsSlotFree(1));
}

} // namespace
} // namespace skarvel::testing
