/*
 * Checks throwing an object out of an attachment slot: which slot is used, the impulse and spin,
 * the wait for the move to the hold position, and the time during which thrower and object don't
 * collide. Hold prepares a crate in a slot and the "throw" command releases it. With MoveTime at 0
 * the release happens inside the command, so most checks follow without a step; one test sets a
 * long move to look at the waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "actions/attachment/SlotRequest.h"
#include "actions/attachment/ThrowAction.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/math/Quaternion.h"
#include "tests/actions/AttachmentFixture.h"
#include "tests/audio/LogCapture.h"
#include "tween/host/Tweens.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

class ThrowTest : public AttachmentTest {
protected:
    void SetUp() override {
        AttachmentTest::SetUp();
        Tweens::Configure();
        // Gives the actor a collider, so there is a pair whose collisions can be ignored.
        actor->gameObject()->AddComponent<engine::BoxCollider>();
        thrower = actor->gameObject()->AddComponent<ThrowAction>();
        thrower->MoveTime = 0.0f;
        Step();
    }
    /// A crate held in the slot, ready to throw.
    Ref<engine::GameObject> Hold(int32_t slot) {
        auto crate = MakeCrate("Crate");
        crate->GetComponent<engine::Rigidbody>()->set_useGravity(false);
        // Attach has to run first, since Place takes its result.
        slots->Place(slot, crate, slots->Attach(slot, crate, false), Vector3::zero());
        return crate;
    }
    Ref<ThrowAction> thrower;
};

TEST_F(ThrowTest, TheSlotComesFromTheCommandOrTheAction) {
    auto first = Hold(1);
    // Without an argument the action's own slot applies, which is slot 1 here.
    EXPECT_TRUE(actor->RunCommand("throw"));
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_TRUE(first->activeSelf());
    // Slot 2 is empty: refused.
    auto request = std::make_shared<SlotRequest>(2);
    EXPECT_FALSE(thrower->CanExecute(request));
    Hold(2);
    EXPECT_TRUE(thrower->CanExecute(request));
}

TEST_F(ThrowTest, TheImpulseAndSpinFollowTheFacing) {
    struct Case {
        const char* name;
        float yaw;
        Vector3 direction;
        float expectedX;  // velocity x after the impulse, mass 1
        float spinSign;
    };
    // Facing left mirrors both the sideways speed and the spin. A throw straight up has no side to
    // mirror, so both facings give the same tiny x speed and the same spin sign.
    const Case cases[] = {
        {"right", 0.0f, Vector3(0.5f, 0.0f, 0.0f), 20.0f, -1.0f},
        {"left", 270.0f, Vector3(0.5f, 0.0f, 0.0f), -20.0f, 1.0f},
        {"up facing right", 0.0f, Vector3(0.0f, 1.0f, 0.0f), 0.002f, -1.0f},
        {"up facing left", 270.0f, Vector3(0.0f, 1.0f, 0.0f), 0.002f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        actor->transform()->set_rotation(engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
        thrower->Direction = c.direction;
        auto crate = Hold(1);
        actor->RunCommand("throw");
        Step();
        const auto body = crate->GetComponent<engine::Rigidbody>();
        EXPECT_NEAR(body->velocity().x, c.expectedX, 1e-3f);
        EXPECT_GT(body->angularVelocity().z * c.spinSign, 0.0f);
        // Clears the thrown crate away so that it can't disturb the next case.
        engine::Object::DestroyImmediate(crate);
    }
}

TEST_F(ThrowTest, ANaNHoldPositionIsLoggedAndTheObjectLeavesWhereItWas) {
    auto crate = Hold(1);
    thrower->HoldPosition = Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
    // Read before the throw, while the slot still has its proxy. The unusable hold position is
    // skipped and the crate has to leave from here.
    const Vector3 carried = slots->GetProxy(1)->transform()->position();
    LogCapture log(LogLevel::Error);
    actor->RunCommand("throw");
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FLOAT_EQ(crate->transform()->position().x, carried.x);
    EXPECT_TRUE(slots->IsSlotFree(1));
}

TEST_F(ThrowTest, AKilledHoldMoveEndsTheWait) {
    thrower->MoveTime = 5.0f;
    auto crate = Hold(1);
    const auto proxy = slots->GetProxy(1);
    actor->RunCommand("throw");
    Step(3);
    EXPECT_TRUE(slots->IsDetached(1));
    // The move would take 5 s and the slot is detached but not yet free. Killing the tween by its
    // target must release the throw within the next steps.
    Tweens::Kill(engine::Box(proxy->transform()));
    Step(2);
    EXPECT_TRUE(slots->IsSlotFree(1));
    EXPECT_TRUE(crate->activeSelf());
}

TEST_F(ThrowTest, ThrowerAndObjectIgnoreEachOtherUntilClearOrTheActionStops) {
    auto crate = Hold(1);
    const auto actorObject = actor->gameObject();
    const auto request = actor->RunCommand("throw");
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(CollisionIgnore::IsIgnored(actorObject, crate));
    // The limit of 4 is squared, so the pair stays ignored up to a distance of 2. The cap of 200
    // steps ends the loop should the crate never get that far.
    for (int i = 0; i < 200 && (crate->transform()->position() - actor->transform()->position()).sqrMagnitude() < 4.0f; ++i) {
        EXPECT_TRUE(CollisionIgnore::IsIgnored(actorObject, crate));
        Step();
    }
    // One more step lets the action notice that the crate is clear.
    Step();
    EXPECT_FALSE(CollisionIgnore::IsIgnored(actorObject, crate));

    // Disabled first: the pair the running throw held comes back at once.
    auto second = Hold(1);
    actor->RunCommand("throw");
    EXPECT_TRUE(CollisionIgnore::IsIgnored(actorObject, second));
    // No step follows, so the collision pair has to be restored within the disabling itself.
    thrower->set_enabled(false);
    EXPECT_FALSE(CollisionIgnore::IsIgnored(actorObject, second));
}

} // namespace
} // namespace skarvel::testing
