/*
 * This test checks that the animation of a carry stops while the actor's body is frozen and goes
 * on afterwards. A carry command picks up a crate and plays the "walk" clip; the body's
 * constraints are then set and cleared while the playback's state is watched.
 */
#include <gtest/gtest.h>

#include "actions/attachment/CarryAction.h"
#include "actions/attachment/ThrowAction.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "framework/physics/PhysicsObject.h"
#include "tests/bodies/AnimationFixture.h"

namespace skarvel::testing {
namespace {

using engine::Vector3;

class CarryAnimationTest : public AnimationTest {};

TEST_F(CarryAnimationTest, AFrozenActorHoldsItsCarryAnimationStill) {
    Make("Pelvis", actor->gameObject());
    auto body = actor->gameObject()->AddComponent<engine::Rigidbody>();
    body->set_useGravity(false);
    auto carrier = actor->gameObject()->AddComponent<CarryAction>();
    // No turn towards the crate comes first, so the 12 steps below are enough to reach the hold.
    carrier->TurnFirst = false;
    carrier->Animation = List(26, {"walk"});
    actor->gameObject()->AddComponent<ThrowAction>()->MoveTime = 0.0f;
    auto crate = Make("Crate");
    crate->transform()->set_position(Vector3(1.0f, 0.0f, 0.0f));
    crate->AddComponent<engine::Rigidbody>()->set_useGravity(false);
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<PhysicsObject>();
    Step();

    const auto request = actor->RunCommand(carrier->Name(), std::vector<engine::Box>{engine::Box(crate)});
    ASSERT_TRUE(request && request->Playback);
    Step(12);  // past the pick-up delay: holding
    const auto state = request->Playback->Current;
    ASSERT_TRUE(IsLive(state));
    // The running speed is kept to show that thawing brings back this very value.
    const float speed = state->speed();
    ASSERT_GT(speed, 0.0f);
    body->set_constraints(engine::RigidbodyConstraints::FreezeAll);
    Step(30);
    EXPECT_EQ(state->speed(), 0.0f);
    // The freeze only pauses the animation: the request neither ends nor fails during the 30
    // steps.
    EXPECT_TRUE(request->IsRunning());
    body->set_constraints(engine::RigidbodyConstraints::None);
    Step();
    EXPECT_FLOAT_EQ(state->speed(), speed);
    // The carry must still finish after the pause; the limit of 60 steps stops the loop if it does
    // not.
    for (int i = 0; i < 60 && !request->IsDone(); ++i) Step();
    EXPECT_EQ(request->State(), Request::Succeeded);
}

} // namespace
} // namespace skarvel::testing
