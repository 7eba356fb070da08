/*
 * Checks how many solver iterations Bullet spends on each body. Bodies linked by contacts or
 * joints form an island, which is solved with the highest count any of them asks for. The tests
 * build islands, step, and read the count back through the Bullet world.
 */
#include <gtest/gtest.h>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/bullet/World.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace engine::testing {
namespace {

class SolverIterationsTest : public PhysicsTest {
protected:
    int32_t Solved(const Ref<Rigidbody>& body) { return bullet::World::Find()->SolvedIterations(*body); }
};

TEST_F(SolverIterationsTest, EachIslandTakesTheLargestCountOfItsBodies) {
    Ground();
    std::vector<Ref<Rigidbody>> stack;
    for (int i = 0; i < 3; ++i) stack.push_back(Crate("Stack", {-10.0f, 0.5f + static_cast<float>(i), 0.0f}));
    // A rope of three links lying on the ground, joined end to end.
    std::vector<Ref<Rigidbody>> rope;
    for (int i = 0; i < 3; ++i) {
        auto link = Crate("Link", {10.0f + 1.0f * static_cast<float>(i), 0.25f, 0.0f}, {1.0f, 0.5f, 0.5f});
        link->set_solverIterations(100);
        if (!rope.empty()) link->gameObject()->AddComponent<FixedJoint>()->set_connectedBody(rope.back());
        rope.push_back(link);
    }
    // The rider's underside at y = 0.5 meets the top of the middle link. It sets no count itself,
    // so its 100 comes from that contact, while the distant stack keeps 6 although both groups
    // share the ground.
    auto rider = Crate("Rider", {11.0f, 1.0f, 0.0f});
    for (int frame = 0; frame < 3; ++frame) runtime().Step();

    for (const auto& body : stack) EXPECT_EQ(Solved(body), 6);
    for (const auto& link : rope) EXPECT_EQ(Solved(link), 100);
    EXPECT_EQ(Solved(rider), 100);
}

TEST_F(SolverIterationsTest, ACountChangedInTheWorldTakesEffectInTheNextStep) {
    Ground();
    auto crate = Crate("Crate", {0.0f, 0.5f, 0.0f});
    Step();
    EXPECT_EQ(Solved(crate), 6);
    crate->set_solverIterations(40);
    Step();
    EXPECT_EQ(Solved(crate), 40);
    // Deactivation takes the body out at once, so the count drops to 0 without another step.
    crate->gameObject()->SetActive(false);
    EXPECT_EQ(Solved(crate), 0) << "out of the world";
}

} // namespace
} // namespace engine::testing
