/*
 * Runs pick-up commands on crates and checks the range, the frames at which attaching happens, a
 * carry modifier that slows the actor, and the release after a cancel or a failed end command. The
 * fixture switches off the approach and the delay to keep timing short, and adds a throw action,
 * through which a cancelled pick-up lets go. A pick-up continues over several frames after its
 * command, so each test steps between starting it and reading the slot.
 */
#include <gtest/gtest.h>

#include "actions/attachment/ThrowAction.h"
#include "actions/targets/TargetRequest.h"
#include "bodies/attachment/PickUpAction.h"
#include "engine/reflection/Registration.h"
#include "tests/actions/AttachmentFixture.h"
#include "world/modifiers/ModifierBaseValues.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel::testing {

/// Fails every request it is given.
class RefuseAction : public ActorAction {
public:
    // The last test puts this name in EndCommand to make a pick-up's end command fail.
    RefuseAction() { set_Name("refuse"); }
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        Cancel(request);
    }
};

namespace {

using engine::Ref;
using engine::Vector3;

class PickUpTest : public AttachmentTest {
protected:
    void SetUp() override {
        AttachmentTest::SetUp();
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        picker = actor->gameObject()->AddComponent<PickUpAction>();
        picker->Approach = false;
        picker->AttachDelay = 0.0f;
        thrower = actor->gameObject()->AddComponent<ThrowAction>();
        thrower->MoveTime = 0.0f;
        actor->gameObject()->AddComponent<RefuseAction>();
        Step();
    }
    Ref<engine::GameObject> Crate(float x) {
        auto crate = MakeCrate("Crate");
        crate->transform()->set_position(Vector3(x, 0.0f, 0.0f));
        // Keeps the crate at the distance it was placed at while frames are stepped.
        crate->GetComponent<engine::Rigidbody>()->set_useGravity(false);
        return crate;
    }
    std::shared_ptr<Request> PickUp(const Ref<engine::GameObject>& crate) {
        return actor->RunCommand(picker->Name(), std::vector<engine::Box>{engine::Box(crate)});
    }

    Ref<engine::Rigidbody> body;
    Ref<PickUpAction> picker;
    Ref<ThrowAction> thrower;
};

TEST_F(PickUpTest, TheRangeIncludesItsEdge) {
    // A crate at x 3.0 is still in range, one at 3.01 is not.
    for (const auto& [x, inRange] : {std::pair{3.0f, true}, std::pair{3.01f, false}}) {
        auto crate = Crate(x);
        EXPECT_EQ(picker->IsTargetInRange(crate, nullptr), inRange) << x;
        engine::Object::DestroyImmediate(crate);
    }
}

TEST_F(PickUpTest, TheObjectIsAttachedAtOnceAndPlacedOneStepLater) {
    auto crate = Crate(1.0f);
    const auto request = PickUp(crate);
    ASSERT_TRUE(request);
    // The command itself hides the crate and takes slot 1, but the proxy has no parent yet. The
    // first step puts it under the pelvis and the second completes the request.
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_FALSE(slots->IsSlotFree(1));
    EXPECT_FALSE(slots->GetProxy(1)->transform()->parent());
    Step();
    EXPECT_EQ(slots->GetProxy(1)->transform()->parent(), pelvis->transform());
    Step();
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_TRUE(slots->IsAttached(1));
}

TEST_F(PickUpTest, ACarryModifierSlowsTheRiseAndGoesWithACancel) {
    auto values = actor->gameObject()->AddComponent<ModifierBaseValues>();
    auto modifier = std::make_shared<TimedModifier>();
    // The same tag is given to the crate below, which ties the modifier to this pick-up.
    modifier->Tag = "Item";
    modifier->FactorA = 0.5f;
    values->CarryModifiers = {modifier};
    Step();
    auto crate = Crate(1.0f);
    crate->GetComponent<PhysicsObject>()->SetTag("Item");
    body->set_velocity(Vector3(0.0f, 4.0f, 0.0f));
    // A delay of 1 s keeps the pick-up unfinished, so the Interrupt below meets it midway.
    picker->AttachDelay = 1.0f;
    const auto request = PickUp(crate);
    const auto modifiers = actor->GetModule<TimedModifiers>();
    EXPECT_TRUE(modifiers->Contains(modifier));
    // FactorA of 0.5 halves the upward speed from 4 to 2 within the command, before any step.
    EXPECT_FLOAT_EQ(body->velocity().y, 2.0f);
    picker->Interrupt(request);
    EXPECT_FALSE(modifiers->Contains(modifier));
    Step(60);
    // The routine went on to attach; the cancelled pick-up lets go of it through the throw.
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_TRUE(crate->activeSelf());
}

TEST_F(PickUpTest, AFailingEndCommandReleasesTheObject) {
    picker->EndCommand = "refuse";
    auto crate = Crate(1.0f);
    const auto request = PickUp(crate);
    Step(3);
    // The refused end command does not fail the pick-up: the request succeeds, yet the slot is
    // free and the crate active again.
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_TRUE(crate->activeSelf());
}

} // namespace
} // namespace skarvel::testing

// Registers the test's own action together with its base class, so the engine's type registry
// knows it as an ActorAction.
ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::testing::RefuseAction>("tests.RefuseAction").Base<skarvel::ActorAction>();
}
