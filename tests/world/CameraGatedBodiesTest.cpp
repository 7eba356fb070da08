/*
 * Checks components that change the physics of a group of bodies according to how far the main
 * camera is from them. The fixture builds cameras, gravity-free bodies and hinged ropes; a test
 * then moves the camera between the origin and x = 100 and waits for the next scheduled distance
 * test before it reads drag, iterations or velocity. Reading straight after the move would still
 * show the old state. The last test needs no camera, as it checks how rope segments are laid
 * between their links.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/World.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"
#include "world/gated/CameraGatedDrag.h"
#include "world/gated/CameraGatedSolver.h"
#include "world/gated/GatedHingeBody.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

class CameraGatedBodiesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Gives a frame the length of one physics step, so that frame time and physics time
        // advance together.
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
    }
    /// The main camera, far from the origin until moved.
    Ref<GameObject> Camera(const Vector3& position = {100.0f, 0.0f, 0.0f}) {
        auto camera = Make("Camera");
        // The tag marks it as the main camera; a test that never calls this helper runs without
        // one.
        camera->set_tag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform()->set_position(position);
        return camera;
    }
    Ref<Rigidbody> Body(const std::string& name, const Ref<GameObject>& parent, const Vector3& position) {
        auto object = Make(name, parent);
        object->transform()->set_position(position);
        object->AddComponent<engine::BoxCollider>();
        auto body = object->AddComponent<Rigidbody>();
        // Without gravity, a velocity seen later comes from the component under test or from a
        // joint, not from falling.
        body->set_useGravity(false);
        return body;
    }
    /// Links one unit apart along x, each held by a hinge to the one before.
    std::vector<Ref<Rigidbody>> Rope(const Ref<GameObject>& root, int count) {
        std::vector<Ref<Rigidbody>> links;
        for (int i = 0; i < count; ++i) {
            auto link = Body("Link", root, {static_cast<float>(i), 0.0f, 0.0f});
            // Each link gets its own damping: three links hold drag 0.1, 0.2, 0.3 and angular drag
            // 0.2, 0.4, 0.6. This lets a test tell whose values were given back.
            link->set_drag(0.1f * static_cast<float>(i + 1));
            link->set_angularDrag(0.2f * static_cast<float>(i + 1));
            // The first link has no predecessor and so carries no hinge.
            if (!links.empty()) link->gameObject()->AddComponent<engine::HingeJoint>()->set_connectedBody(links.back());
            links.push_back(link);
        }
        return links;
    }
    /// Waits out at least one scheduled camera test.
    void WaitForTest() { StepSeconds(1.5); }
};

// Expects one and the same pair of values on all the bodies, as the gates treat a group alike.
void ExpectDamping(const std::vector<Ref<Rigidbody>>& bodies, float drag, float angularDrag) {
    for (const auto& body : bodies) {
        EXPECT_FLOAT_EQ(body->drag(), drag);
        EXPECT_FLOAT_EQ(body->angularDrag(), angularDrag);
    }
}

TEST_F(CameraGatedBodiesTest, AFarRopeRestsUnderDragAndNearGetsItsFirstLinksDampingBack) {
    auto camera = Camera();
    auto rope = Make("Rope");
    auto gate = rope->AddComponent<CameraGatedDrag>();
    // With a radius of 10, the camera at x = 100 is far and the camera at the origin is near.
    gate->Radius = 10.0f;
    auto links = Rope(rope, 3);
    auto box = Body("Box", {}, {-20.0f, 0.0f, 0.0f});
    Step(3);
    ExpectDamping(links, 1.0f, 1.0f);
    // The count is read from the physics world for each body, which shows what the solver really
    // used.
    for (const auto& link : links) EXPECT_EQ(engine::bullet::World::Find()->SolvedIterations(*link), 100);
    EXPECT_EQ(engine::bullet::World::Find()->SolvedIterations(*box), 6) << "bodies outside the rope keep theirs";

    // What the first link holds when the damping starts is what every link gets back.
    camera->transform()->set_position(Vector3::zero());
    WaitForTest();
    // The second and third links started with 0.2/0.4 and 0.3/0.6, and those values are not
    // restored.
    ExpectDamping(links, 0.1f, 0.2f);
    EXPECT_EQ(gate->SavedDrag, -1.0f);
    // Changing the first link while the camera is near proves that the values are saved anew each
    // time the damping starts: drag comes back as 0.5 afterwards, while the untouched angular drag
    // comes back as 0.2.
    links[0]->set_drag(0.5f);
    camera->transform()->set_position({100.0f, 0.0f, 0.0f});
    WaitForTest();
    ExpectDamping(links, 1.0f, 1.0f);
    camera->transform()->set_position(Vector3::zero());
    WaitForTest();
    ExpectDamping(links, 0.5f, 0.2f);
}

TEST_F(CameraGatedBodiesTest, AGatedSolverRestoresTheDampingItTookAtStart) {
    auto camera = Camera();
    auto chain = Make("Chain");
    auto gate = chain->AddComponent<CameraGatedSolver>();
    gate->Radius = 10.0f;
    auto links = Rope(chain, 3);
    Step(3);
    ExpectDamping(links, 1.0f, 1.0f);
    // This gate sets the count on the bodies themselves, so it is read from them and not from the
    // physics world.
    for (const auto& link : links) EXPECT_EQ(link->solverIterations(), 100);
    camera->transform()->set_position(Vector3::zero());
    WaitForTest();
    ExpectDamping(links, 0.1f, 0.2f);

    // A gate with no bodies under it must start without an error and keep an empty list.
    auto empty = Make("Empty")->AddComponent<CameraGatedSolver>();
    Step();
    EXPECT_TRUE(empty->Bodies.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CameraGatedBodiesTest, AHingedBodyIsMadeHeavierAndStifferAndKickedWhenNear) {
    auto camera = Camera();
    auto board = Make("Board");
    auto gate = board->AddComponent<GatedHingeBody>();
    gate->Radius = 10.0f;
    // The suffix in the name is what selects this body; the body named Plain below lacks it and
    // must keep its values.
    auto flap = Body(std::string("Flap") + std::string(GatedHingeBody::BodyNameSuffix), board, Vector3::zero());
    flap->set_mass(1.5f);
    auto hinge = flap->gameObject()->AddComponent<engine::HingeJoint>();
    hinge->set_spring({5.0f, 0.5f, 30.0f});
    auto plain = Body("Plain", board, {3.0f, 0.0f, 0.0f});
    Step();
    // Mass goes from 1.5 to 3 and the spring from 5 to 40, while damper and target position stay
    // as they were set.
    EXPECT_FLOAT_EQ(flap->mass(), 3.0f);
    EXPECT_FLOAT_EQ(hinge->spring().spring, 40.0f);
    EXPECT_FLOAT_EQ(hinge->spring().damper, 0.5f);
    EXPECT_FLOAT_EQ(hinge->spring().targetPosition, 30.0f);
    EXPECT_FLOAT_EQ(flap->angularDrag(), 50.0f);
    EXPECT_FLOAT_EQ(plain->mass(), 1.0f) << "only the bodies named with the suffix";
    EXPECT_FLOAT_EQ(plain->angularDrag(), 0.05f);
    camera->transform()->set_position(Vector3::zero());
    WaitForTest();
    // Angular drag drops from 50 to 10 when the camera comes near; the mass and the spring are not
    // checked again here.
    EXPECT_FLOAT_EQ(flap->angularDrag(), 10.0f);
    EXPECT_LT(flap->velocity().magnitude(), 1e-3f) << "the board has no body of its own to kick";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CameraGatedBodiesTest, ANearHingedBodyIsKickedUpOrDownByTwoToFiveUnits) {
    // No camera counts as near: each one kicks at start.
    std::vector<Ref<Rigidbody>> kicked;
    for (int i = 0; i < 12; ++i) {
        // A spacing of 5 keeps the boxes apart, so no contact can alter the kick.
        auto body = Body("Swing", {}, {5.0f * static_cast<float>(i), 0.0f, 0.0f});
        // The component sits on the body itself here, unlike on the board above, so it has a body
        // to kick.
        body->gameObject()->AddComponent<GatedHingeBody>();
        kicked.push_back(body);
    }
    Step(2);
    int up = 0, down = 0;
    for (const auto& body : kicked) {
        const Vector3 v = body->velocity();
        // The small margin allows for rounding at the ends of the range from 2 to 5.
        EXPECT_GE(std::abs(v.y), 2.0f - 1e-4f);
        EXPECT_LE(std::abs(v.y), 5.0f + 1e-4f);
        EXPECT_FLOAT_EQ(v.x, 0.0f);
        (v.y > 0.0f ? up : down) += 1;
    }
    // Twelve bodies are kicked so that both directions turn up among them.
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
}

TEST_F(CameraGatedBodiesTest, SegmentsLineUpBetweenTheirLinksAndFlippedOnesAnchorAtTheirOtherEnd) {
    auto rope = Make("Rope");
    auto gate = rope->AddComponent<CameraGatedDrag>();
    const std::vector<Vector3> at = {{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, {5.0f, 0.0f, 0.0f}};
    // Designed turns: the second at 120 degrees is flipped, -30 (330) and -150 (210) point either way.
    const std::vector<float> designed = {10.0f, 120.0f, -30.0f, -150.0f};
    std::vector<Ref<engine::Transform>> segments;
    for (size_t i = 0; i < at.size(); ++i) {
        auto link = Body("Link", rope, at[i]);
        // Kinematic links stay exactly where they are placed, so the expected ends can be worked
        // out from the list of positions.
        link->set_isKinematic(true);
        auto segment = Make("Segment", link->gameObject());
        segment->transform()->set_localEulerAngles({0.0f, 0.0f, designed[i]});
        segments.push_back(segment->transform());
        gate->Segments.push_back(segment->transform());
    }
    // Taken before the first step, since the gate lays out the segments during it.
    const Vector3 first = segments[0]->position();
    Step();
    EXPECT_EQ(gate->Flipped, (std::vector<bool>{false, true, false, true}));
    struct Expected {
        float angle;
        Vector3 anchor;
    };
    // Each angle is the direction from the previous link to the segment's own link, turned by 180
    // degrees if flipped. Segment 3 runs down from (5, 5) to (5, 0), which is -90, so flipped it
    // stands at 90. Its own end is then local x = -2.6, which puts its centre at y = 2.6. The
    // first entry only fills the slot for index 0, which the loop skips.
    const Expected expected[] = {{0.0f, {}}, {180.0f, {-2.6f, 0, 0}}, {90.0f, {2.6f, 0, 0}}, {90.0f, {-2.6f, 0, 0}}};
    for (size_t j = 1; j < segments.size(); ++j) {
        SCOPED_TRACE(j);
        // The wrapped difference is used because an angle just under 360 is as good as 0.
        EXPECT_NEAR(std::abs(engine::Mathf::DeltaAngle(segments[j]->eulerAngles().z, expected[j].angle)), 0.0f, 1e-3f);
        const Vector3 end = segments[j]->TransformPoint(expected[j].anchor);
        EXPECT_NEAR(Vector3::Distance(end, at[j]), 0.0f, 1e-4f) << "the end sits on its link";
    }
    EXPECT_EQ(segments[0]->position(), first) << "the first segment is never moved";
}

} // namespace
} // namespace skarvel
