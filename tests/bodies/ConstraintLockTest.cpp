/*
 * These tests check how requests to freeze or release a body's constraints combine, and the three
 * users of that idea: an action, a component and a toggler. ConstraintLockModule keeps requests by
 * owner key and works out the body's constraints from them, beginning with a base request for what
 * the body had at first. The toggler is tested on the body directly. Results are compared as bit
 * masks: 2, 4 and 8 for position x, y and z, then 16, 32 and 64 for rotation x, y and z.
 */
#include <gtest/gtest.h>

#include "actors/components/ActorPart.h"
#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "bodies/constraints/ConstraintAction.h"
#include "bodies/constraints/ConstraintLockComponent.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "bodies/constraints/ConstraintToggler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::Ref;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;

class ConstraintLockTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One physics step per frame makes Step(n) the same as n fixed steps, which the toggler
        // test counts on.
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
        auto object = Make("Creature");
        // The body comes before the actor and its module, since the module takes its base request
        // from the body's constraints when it is made. Here they are 0.
        body = object->AddComponent<Rigidbody>();
        actor = object->AddComponent<ActorRoot>();
        locks = actor->GetModule<ConstraintLockModule>();
    }

    int32_t Constraints() const { return static_cast<int32_t>(body->constraints()); }

    Ref<ActorState> AddState(const std::string& name) {
        auto state = actor->gameObject()->AddComponent<ActorState>();
        state->Name = name;
        return state;
    }

    Ref<Rigidbody> body;
    Ref<ActorRoot> actor;
    std::shared_ptr<ConstraintLockModule> locks;
};

TEST_F(ConstraintLockTest, FreezesReleasesAndRemovalsFoldInOrderFromTheBodysOwnConstraints) {
    // Position z with rotation x and y is 8 + 16 + 32 = 56. The release takes out 32 and leaves
    // 24. Without "hold" only the base of 0 remains, and releasing 32 from it changes nothing.
    locks->AddRequest("hold", ConstraintLockModule::BuildMask(false, false, true, true, true, false), false);
    EXPECT_EQ(Constraints(), 56);
    locks->AddRelease("free", ConstraintLockModule::BuildMask(false, false, false, false, true, false), false);
    EXPECT_EQ(Constraints(), 24);
    locks->RemoveRequest("hold");
    EXPECT_EQ(Constraints(), 0);
    EXPECT_TRUE(locks->HasRequest(ConstraintLockModule::kBaseOwner));
    EXPECT_FALSE(locks->HasRequest("hold"));
}

TEST_F(ConstraintLockTest, TheBaseRequestKeepsTheConstraintsTheBodyHadWhenTheModuleWasMade) {
    auto object = Make("Pinned");
    // Set before the actor exists, so that 8 becomes the base. Adding 16 and removing it again
    // must lead back to 8, not to 0.
    object->AddComponent<Rigidbody>()->set_constraints(static_cast<RigidbodyConstraints>(8));
    auto pinned = object->AddComponent<ActorRoot>();
    auto module = pinned->GetModule<ConstraintLockModule>();
    module->AddRequest("hold", 16, false);
    module->RemoveRequest("hold");
    EXPECT_EQ(static_cast<int32_t>(object->GetComponent<Rigidbody>()->constraints()), 8);
}

TEST_F(ConstraintLockTest, ARequestUntilTheStateChangesEndsAtTheNextSwitchAndAnotherStays) {
    AddState("Idle");
    AddState("Run");
    Step();
    // The last argument ties a request to the current state. Both together give 8 + 16 = 24; the
    // switch to "Run" drops the 8 at once, without a step.
    locks->AddRequest("brief", 8, true);
    locks->AddRequest("lasting", 16, false);
    EXPECT_EQ(Constraints(), 24);
    actor->StateMachine->SetState("Run");
    EXPECT_EQ(Constraints(), 16);
    EXPECT_FALSE(locks->HasRequest("brief"));
    EXPECT_TRUE(locks->HasRequest("lasting"));
}

TEST_F(ConstraintLockTest, ApplyKeepsOnlyTheYawOfATiltedBody) {
    actor->transform()->set_eulerAngles(Vector3(10, 45, 5));
    // Freezing rotation x and z while the body is tilted would fix the tilt, so applying the mask
    // first sets pitch and roll to 0 and keeps the yaw of 45.
    locks->AddRequest("upright", ConstraintLockModule::BuildMask(false, false, false, true, false, true), false);
    const Vector3 angles = actor->transform()->eulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3);
    EXPECT_NEAR(angles.y, 45, 1e-3);
    EXPECT_NEAR(angles.z, 0, 1e-3);
}

TEST_F(ConstraintLockTest, TheActionRefusesASecondRequestOfItsKeyAndARemovalOfNone) {
    auto action = actor->gameObject()->AddComponent<ConstraintAction>();
    action->FreezePositionZ = true;
    Step();
    ASSERT_NE(actor->RunCommand("constrain"), nullptr);
    EXPECT_EQ(Constraints(), 8);
    EXPECT_TRUE(locks->HasRequest(ConstraintAction::kDefaultKey));
    // A refused command returns no request. The key is already in use here; further down the same
    // holds for removing a key that is not there and for an empty key.
    EXPECT_EQ(actor->RunCommand("constrain"), nullptr);

    action->Mode = ConstraintAction::Remove;
    ASSERT_NE(actor->RunCommand("constrain"), nullptr);
    EXPECT_EQ(Constraints(), 0);
    EXPECT_EQ(actor->RunCommand("constrain"), nullptr);

    action->Key.clear();
    action->Mode = ConstraintAction::Freeze;
    EXPECT_EQ(actor->RunCommand("constrain"), nullptr);
}

TEST_F(ConstraintLockTest, TheComponentHoldsItsRequestUnderItsPartsNameWhileItIsActive) {
    auto partObject = Make("Shell", actor->gameObject());
    partObject->AddComponent<ActorPart>();
    auto lock = partObject->AddComponent<ConstraintLockComponent>();
    lock->FreezeRotationZ = true;
    Step(2);
    // The test gives no key: the component takes the name of its part. Disabling it withdraws the
    // request and enabling it puts the request back, each time without waiting for a step.
    EXPECT_EQ(lock->Key, "Shell");
    EXPECT_TRUE(locks->HasRequest("Shell"));
    EXPECT_EQ(Constraints(), 64);
    lock->set_enabled(false);
    EXPECT_FALSE(locks->HasRequest("Shell"));
    EXPECT_EQ(Constraints(), 0);
    lock->set_enabled(true);
    EXPECT_TRUE(locks->HasRequest("Shell"));
}

TEST_F(ConstraintLockTest, TheTogglerFreezesANewBodyForItsStepsThenRestoresIt) {
    body->set_constraints(static_cast<RigidbodyConstraints>(8));
    auto toggler = actor->gameObject()->AddComponent<ConstraintToggler>();
    // The freeze happens as the component is added: 126 is all six bits, 2 + 4 + 8 + 16 + 32 + 64.
    EXPECT_EQ(Constraints(), 126);
    // The first wait ends with the fixed step that sets the toggler up.
    int frozenSteps = 0;
    while (Constraints() == 126 && frozenSteps < 10) {
        Step();
        ++frozenSteps;
    }
    EXPECT_EQ(frozenSteps, toggler->Steps);
    EXPECT_EQ(Constraints(), 8);
    // Restoring swaps the values: the body has its 8 again and the saved value is now the 126 it
    // was frozen with.
    EXPECT_EQ(toggler->SavedConstraints(), 126);
}

TEST_F(ConstraintLockTest, TheTogglerLeavesABodyAlreadyFullyFrozenAlone) {
    body->set_constraints(static_cast<RigidbodyConstraints>(126));
    auto toggler = actor->gameObject()->AddComponent<ConstraintToggler>();
    // After eight steps the body must still be fully frozen, so the toggler has neither freed it
    // nor changed its constraints for good.
    Step(8);
    EXPECT_EQ(Constraints(), 126);
    EXPECT_EQ(toggler->SavedConstraints(), 126);
}

} // namespace
} // namespace skarvel
