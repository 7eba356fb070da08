/*
 * Checks the physics queries (rays, sweeps, overlaps, penetration and the forms that fill a
 * caller's buffer) against distances worked out from simple shapes. Most scenes are static boxes
 * placed by Box and queried without a step, so a query has to see the colliders as they were just
 * set up or moved. Where several hits come back, their names are sorted before comparing, so the
 * order of results does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace engine::testing {
namespace {

class QueryTest : public PhysicsTest {
protected:
    // Adds no Rigidbody, so the box is static and stays put when a test steps the world; Crate
    // makes the dynamic kind.
    Ref<BoxCollider> Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one()) {
        auto object = Make(name);
        object->transform()->set_position(position);
        auto box = object->AddComponent<BoxCollider>();
        box->set_size(size);
        return box;
    }
};

TEST_F(QueryTest, RaycastDistanceToShapesIsExact) {
    auto box = Box("Box", {10.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // A quarter turn leaves the cube's outline unchanged, so the near face is still at 10 - 1 = 9
    // while the query has to handle a rotated shape.
    box->transform()->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.3f, 0.2f}, {1.0f, 0.0f, 0.0f}, hit));
    EXPECT_NEAR(hit.distance(), 9.0f, 1e-4f);
    EXPECT_NEAR(hit.point().x, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal().x, -1.0f, 1e-5f);
    EXPECT_TRUE(hit.collider() == box);
    EXPECT_TRUE(hit.transform() == box->transform());

    auto sphere = Make("Sphere");
    sphere->transform()->set_position({0.0f, 0.0f, 20.0f});
    sphere->transform()->set_localScale({2.0f, 2.0f, 2.0f});
    sphere->AddComponent<SphereCollider>()->set_radius(1.5f);
    // The direction has length 10, yet the distance comes back in world units: 20 - 1.5 * 2 = 17.
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, hit));
    EXPECT_NEAR(hit.distance(), 17.0f, 1e-4f) << "radius 1.5 scaled by 2";

    auto capsule = Make("Capsule");
    capsule->transform()->set_position({0.0f, -10.0f, 0.0f});
    auto capsuleCollider = capsule->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x. Its tip is then at x = -1, 4 m from the ray's start at
    // -5, and its side is 0.5 above the centre, at y = -9.5.
    capsuleCollider->set_direction(0);
    ASSERT_TRUE(Physics::Raycast({-5.0f, -10.0f, 0.0f}, Vector3::right(), hit));
    EXPECT_NEAR(hit.distance(), 4.0f, 1e-4f) << "the cap's tip of a 2 m capsule along x";
    ASSERT_TRUE(Physics::Raycast({0.5f, -5.0f, 0.0f}, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance(), 4.5f, 1e-4f) << "the side of the capsule";

    EXPECT_FALSE(Physics::Raycast({10.0f, 0.0f, 0.0f}, Vector3::right())) << "rays starting inside miss";
    // The face is 9.0 away, so a limit of 8.9 stops just short of it.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.3f, 0.2f}, Vector3::right(), 8.9f));
    // A zero direction gives no ray to follow and counts as a miss, not an error.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, Vector3::zero()));
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitAndMasksAndTriggersFilter) {
    auto near = Box("Near", {3.0f, 0.0f, 0.0f});
    auto far = Box("Far", {6.0f, 0.0f, 0.0f});
    auto trigger = Box("Trigger", {9.0f, 0.0f, 0.0f});
    trigger->set_isTrigger(true);
    auto hidden = Box("Hidden", {12.0f, 0.0f, 0.0f});
    hidden->gameObject()->set_layer(2);  // the "Ignore Raycast" layer
    // Sorts the names, so the lists expected below are alphabetical and not by distance.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> result;
        for (const auto& hit : hits) result.push_back(hit.collider()->name());
        std::sort(result.begin(), result.end());
        return result;
    };
    const Ray ray({0.0f, 0.0f, 0.0f}, Vector3::right());
    // With no arguments the mask leaves out layer 2, while triggers are hit.
    EXPECT_EQ(names(Physics::RaycastAll(ray)), (std::vector<std::string>{"Far", "Near", "Trigger"}));
    EXPECT_EQ(names(Physics::RaycastAll(ray, 100.0f, Physics::AllLayers)),
              (std::vector<std::string>{"Far", "Hidden", "Near", "Trigger"}));
    EXPECT_EQ(names(Physics::RaycastAll(ray, 100.0f, 1 << 2)), (std::vector<std::string>{"Hidden"}));
    // A mask of -1 has each bit set, so Hidden is included and only the trigger drops out.
    EXPECT_EQ(names(Physics::RaycastAll(ray, 100.0f, -1, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Far", "Hidden", "Near"}));
    // The global switch governs calls that do not state their own choice; the explicit Collide two
    // lines down still finds the trigger.
    Physics::set_queriesHitTriggers(false);
    EXPECT_EQ(names(Physics::RaycastAll(ray)), (std::vector<std::string>{"Far", "Near"}));
    EXPECT_EQ(names(Physics::RaycastAll(ray, 100.0f, -1, QueryTriggerInteraction::Collide)).size(), 4u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_TRUE(hit.collider() == near) << "Raycast takes the nearest";
    // Starts between Far, which ends at 6.5, and Trigger, and runs back towards the origin, so Far
    // comes before Near.
    ASSERT_TRUE(Physics::Linecast({8.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, hit));
    EXPECT_TRUE(hit.collider() == far);
    // The segment ends at x = 2, short of Near's face at 2.5.
    EXPECT_FALSE(Physics::Linecast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}));
}

TEST_F(QueryTest, SweepsAndOverlapsFindTheRightColliders) {
    auto wall = Box("Wall", {5.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 10.0f});
    auto post = Box("Post", {0.0f, 3.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0.0f, 0.0f, 0.0f}, 0.5f, Vector3::right(), hit));
    // A sweep's distance is how far the centre travels: the wall's face is at 4.5 and the radius
    // is 0.5, which leaves 4.0.
    EXPECT_NEAR(hit.distance(), 4.0f, 2e-3f);
    EXPECT_TRUE(hit.collider() == wall);
    EXPECT_NEAR(hit.normal().x, -1.0f, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast(Ray({0.0f, 0.0f, 0.0f}, Vector3::left()), 0.5f));
    // The two points are the centres of the end caps, so the capsule spans y from -1.5 to 1.5 and
    // passes below the post, which starts at 2.5.
    ASSERT_TRUE(Physics::CapsuleCast({0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.5f, Vector3::right(), hit));
    EXPECT_NEAR(hit.distance(), 4.0f, 2e-3f);
    // A sphere starting inside the post comes back at distance 0 from the All form only.
    const auto all = Physics::SphereCastAll({0.0f, 3.0f, 0.0f}, 0.25f, Vector3::right());
    // The post, overlapped at the start, and the wall further along.
    ASSERT_EQ(all.size(), 2u);
    for (const auto& found : all)
        if (found.collider() == post) {
            EXPECT_EQ(found.distance(), 0.0f);
        }

    // The sphere reaches up to y = 2.6, just past the post's underside at 2.5. The next one ends
    // at 1.4 and finds nothing.
    auto overlap = Physics::OverlapSphere({0.0f, 2.0f, 0.0f}, 0.6f);
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_TRUE(overlap[0] == post);
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 1.0f, 0.0f}, 0.4f).empty());
    // The second argument holds half extents, so the box spans x from 0.3 to 4.7 and y from 0.5 to
    // 2.5. It reaches 0.2 into the wall but only touches the post's underside, so the count of 2
    // depends on touching being an overlap.
    EXPECT_EQ(Physics::OverlapBox({2.5f, 1.5f, 0.0f}, {2.2f, 1.0f, 0.5f}).size(), 2u);
    EXPECT_TRUE(Physics::CheckSphere({5.0f, 4.0f, 4.0f}, 0.1f));
    EXPECT_FALSE(Physics::CheckBox({-5.0f, 0.0f, 0.0f}, Vector3::one()));
}

TEST_F(QueryTest, SphereOverlapsMeetEachShapeAtItsSurface) {
    auto tilted = Box("Tilted", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f});
    // The 2 m side now stands upright: the box reaches 0.5 along x and 1.0 along y.
    tilted->transform()->set_eulerAngles({0.0f, 0.0f, 90.0f});
    auto ball = Make("Ball");
    ball->transform()->set_position({10.0f, 0.0f, 0.0f});
    ball->AddComponent<SphereCollider>()->set_radius(0.5f);
    auto capsule = Make("Capsule");
    capsule->transform()->set_position({20.0f, 0.0f, 0.0f});
    auto capsuleCollider = capsule->AddComponent<CapsuleCollider>();
    capsuleCollider->set_radius(0.5f);
    capsuleCollider->set_height(3.0f);
    capsuleCollider->set_direction(0);
    // A body of two colliders: each is found on its own.
    auto body = Crate("Body", {30.0f, 0.0f, 0.0f});
    // Kinematic, so the step below does not let it fall away from the probe positions.
    body->set_isKinematic(true);
    auto top = Make("Top", body->gameObject());
    top->transform()->set_localPosition({0.0f, 2.0f, 0.0f});
    top->AddComponent<SphereCollider>()->set_radius(0.5f);
    auto mesh = std::make_shared<CollisionMesh>();
    // A flat square, 2 m on a side, made of two triangles.
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    auto floor = Make("Floor");
    floor->transform()->set_position({40.0f, 0.0f, 0.0f});
    floor->AddComponent<MeshCollider>()->set_sharedMesh(mesh);
    Step();

    // Each probe is just short of a surface, then just reaches it; the corner probes lie inside the
    // shape's bounds but outside the shape.
    struct Probe {
        Vector3 at;
        float gap;
        std::vector<std::string> found;
    };
    // The gap is the distance from the probe to the nearest surface. The box corner is at (0.5,
    // 1.0), so the probe at (0.8, 1.3) is sqrt(0.09 + 0.09) = 0.42 away. For round shapes it is
    // the distance to the centre, or to the cap's centre at x = 21 for the capsule, less the
    // radius. The probe at y = 1.0 lies midway between the body's top at 0.5 and the child's
    // underside at 1.5, so it finds both.
    const std::vector<Probe> probes = {
        {{0.0f, 1.3f, 0.0f}, 0.3f, {"Tilted"}},          // the tilted box's long side is now upright
        {{0.8f, 0.0f, 0.0f}, 0.3f, {"Tilted"}},
        {{0.8f, 1.3f, 0.0f}, std::sqrt(0.18f), {"Tilted"}},  // off its corner
        {{10.6f, 0.6f, 0.0f}, std::sqrt(0.72f) - 0.5f, {"Ball"}},
        {{21.4f, 0.4f, 0.0f}, std::sqrt(0.32f) - 0.5f, {"Capsule"}},  // off the rounded end
        {{20.0f, 0.8f, 0.0f}, 0.3f, {"Capsule"}},
        {{30.0f, 2.8f, 0.0f}, 0.3f, {"Top"}},
        {{30.0f, 1.0f, 0.0f}, 0.5f, {"Body", "Top"}},
        {{40.5f, 0.3f, 0.5f}, 0.3f, {"Floor"}},
    };
    for (const Probe& probe : probes) {
        // A radius 0.02 under the gap must find nothing and one 0.02 over it must find the shape,
        // which pins the surface to within that margin.
        EXPECT_TRUE(Physics::OverlapSphere(probe.at, probe.gap - 0.02f).empty()) << probe.found[0];
        std::vector<std::string> names;
        for (const auto& collider : Physics::OverlapSphere(probe.at, probe.gap + 0.02f)) names.push_back(collider->name());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, probe.found);
    }
}

TEST_F(QueryTest, ComputePenetrationGivesTheWayOut) {
    auto a = Box("A", {0.0f, 0.0f, 0.0f});
    auto b = Box("B", {5.0f, 0.0f, 0.0f});
    Vector3 direction;
    float distance = 0.0f;
    // The poses passed in count, not the colliders' own transforms: B stands at x = 5 but is
    // tested at 0.8.
    ASSERT_TRUE(Physics::ComputePenetration(a, {0.0f, 0.0f, 0.0f}, Quaternion::identity(), b, {0.8f, 0.0f, 0.0f},
                                            Quaternion::identity(), direction, distance));
    // The direction is the way to move the first collider out. Two unit boxes 0.8 apart overlap by
    // 0.2, and A leaves towards -x.
    EXPECT_NEAR(direction.x, -1.0f, 1e-3f);
    EXPECT_NEAR(distance, 0.2f, 1e-3f);
    EXPECT_FALSE(Physics::ComputePenetration(a, Vector3::zero(), Quaternion::identity(), b, {1.5f, 0.0f, 0.0f},
                                             Quaternion::identity(), direction, distance));
}

TEST_F(QueryTest, ColliderQueriesOfTheirOwnShape) {
    auto box = Box("Box", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    const Bounds bounds = box->bounds();
    EXPECT_TRUE(bounds.center() == Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(bounds.size() == Vector3(2.0f, 2.0f, 2.0f));
    // The point is clamped to the box, which ends at x = 1.
    EXPECT_TRUE(box->ClosestPoint({5.0f, 1.0f, 0.0f}) == Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(box->ClosestPoint({0.5f, 1.0f, 0.0f}) == Vector3(0.5f, 1.0f, 0.0f)) << "inside: the point itself";
    RaycastHit hit;
    // Tests this collider alone. Its top is at y = 2, so the ray from 10 travels 8 and a limit of
    // 7 falls short.
    EXPECT_TRUE(box->Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::down()), hit, 20.0f));
    EXPECT_NEAR(hit.distance(), 8.0f, 1e-5f);
    EXPECT_FALSE(box->Raycast(Ray({0.0f, 10.0f, 0.0f}, Vector3::down()), hit, 7.0f));

    auto mesh = std::make_shared<CollisionMesh>();
    // No triangle uses the fifth vertex. As a plain mesh the floor is flat; it matters once the
    // collider turns convex and the hull is built around all the points.
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    auto floor = Make("Floor");
    floor->transform()->set_position({0.0f, -5.0f, 0.0f});
    auto meshCollider = floor->AddComponent<MeshCollider>();
    meshCollider->set_sharedMesh(mesh);
    ASSERT_TRUE(Physics::Raycast({0.5f, 5.0f, 0.5f}, Vector3::down(), hit, 100.0f, 1 << 0));
    EXPECT_TRUE(hit.collider() == box) << "the box is nearer";
    // Starts below the box, whose underside is at y = 0, so the floor at -5 is the first thing
    // hit, 4 m down.
    ASSERT_TRUE(Physics::Raycast({0.5f, -1.0f, 0.5f}, Vector3::down(), hit));
    EXPECT_TRUE(hit.collider() == meshCollider);
    EXPECT_NEAR(hit.distance(), 4.0f, 1e-3f);
    EXPECT_GE(hit.triangleIndex(), 0);
    meshCollider->set_convex(true);
    // Placed straight above the apex so that it can balance there: the floor at -5, plus the apex
    // height of 1, plus the radius of 0.25 gives -3.75.
    auto ball = Ball("Ball", {0.0f, -2.0f, 0.0f}, 0.25f);
    Step(60);
    EXPECT_NEAR(ball->position().y, -5.0f + 1.0f + 0.25f, 0.05f) << "rests on the hull's apex";
}

TEST_F(QueryTest, NonAllocFormsMatchTheAllocatingOnesAndDropOverflow) {
    // The boxes stand at x = 2, 4, 6, 8 and 10, with near faces at 1.5, 3.5, 5.5, 7.5 and 9.5.
    for (int i = 0; i < 5; ++i) Box("Row" + std::to_string(i), {2.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f});
    auto trigger = Box("Trigger", {0.0f, 2.0f, 0.0f});
    trigger->set_isTrigger(true);
    Box("Hidden", {0.0f, -2.0f, 0.0f})->gameObject()->set_layer(2);
    // Takes iterators and a name function, so one helper serves whole vectors, the filled part of
    // a buffer, and both colliders and hits.
    auto names = [](auto begin, auto end, auto nameOf) {
        std::vector<std::string> result;
        for (auto at = begin; at != end; ++at) result.push_back(nameOf(*at));
        std::sort(result.begin(), result.end());
        return result;
    };
    auto colliderName = [](const Ref<Collider>& collider) { return collider->name(); };
    auto hitName = [](const RaycastHit& hit) { return hit.collider()->name(); };

    struct Query {
        float radius;
        int32_t mask;
        QueryTriggerInteraction triggers;
    };
    // A radius of 3.2 reaches Row0 at 1.5 but not Row1 at 3.5. The wide queries take in the whole
    // scene apart from what the mask or trigger setting removes, and the last one covers an empty
    // result.
    for (const Query& q : {Query{3.2f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal},
                           Query{20.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore},
                           Query{20.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide},
                           Query{0.1f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal}}) {
        const auto all = Physics::OverlapSphere(Vector3::zero(), q.radius, q.mask, q.triggers);
        // More slots than the scene's seven colliders, so nothing is dropped and the slot just
        // after the count exists for the check below.
        std::vector<Ref<Collider>> buffer(16);
        const int32_t count = Physics::OverlapSphereNonAlloc(Vector3::zero(), q.radius, buffer, q.mask, q.triggers);
        ASSERT_EQ(count, static_cast<int32_t>(all.size())) << q.radius;
        EXPECT_EQ(names(buffer.begin(), buffer.begin() + count, colliderName),
                  names(all.begin(), all.end(), colliderName));
        EXPECT_TRUE(buffer[static_cast<size_t>(count)].IsEmpty()) << "nothing written past the count";
    }
    std::vector<Ref<Collider>> small(2);
    // The return value is the number of entries written, not the number of colliders in reach, so
    // a full buffer may mean there were more.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero(), 20.0f, small), 2) << "overflow is dropped";
    EXPECT_FALSE(small[0].IsEmpty() || small[1].IsEmpty());
    // A buffer with no room is allowed and yields 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero(), 20.0f, std::span<Ref<Collider>>()), 0);

    const Ray ray({0.0f, 0.0f, 0.0f}, Vector3::right());
    const auto hits = Physics::RaycastAll(ray, 7.0f);
    std::vector<RaycastHit> hitBuffer(8);
    const int32_t hitCount = Physics::RaycastNonAlloc(ray, hitBuffer, 7.0f);
    // A length of 7 reaches the faces at 1.5, 3.5 and 5.5 but not the one at 7.5.
    ASSERT_EQ(hitCount, 3);
    EXPECT_EQ(names(hitBuffer.begin(), hitBuffer.begin() + hitCount, hitName), names(hits.begin(), hits.end(), hitName));
    for (int32_t i = 0; i < hitCount; ++i) {
        // Pairs the hits by collider before comparing distances, since the two forms need not
        // return them in the same order.
        const auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& hit) {
            return hit.collider() == hitBuffer[static_cast<size_t>(i)].collider();
        });
        EXPECT_FLOAT_EQ(same->distance(), hitBuffer[static_cast<size_t>(i)].distance());
    }
    std::vector<RaycastHit> oneHit(1);
    // The ray crosses all five boxes, but the single slot bounds the count.
    EXPECT_EQ(Physics::RaycastNonAlloc({0.0f, 0.0f, 0.0f}, Vector3::right(), oneHit), 1);
}

TEST_F(QueryTest, QueriesSeeEveryMoveSinceTheLastQuery) {
    auto fixed = Box("Fixed", {20.0f, 0.0f, 0.0f});
    auto body = Crate("Body", {20.0f, 5.0f, 0.0f});
    // Keeps the body at its height through the step, so the positions probed below stay exact.
    body->set_useGravity(false);
    auto part = Make("Part", body->gameObject());
    part->transform()->set_localPosition({0.0f, 10.0f, 0.0f});
    part->AddComponent<SphereCollider>()->set_radius(0.5f);
    Step();
    // Uses a small probe, so a name comes back only when its collider is really at that spot.
    auto hitsAt = [](const Vector3& at) {
        std::vector<Ref<Collider>> found(8);
        const int32_t count = Physics::OverlapSphereNonAlloc(at, 0.3f, found);
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i) names.push_back(found[static_cast<size_t>(i)]->name());
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(hitsAt({20.0f, 15.0f, 0.0f}), (Names{"Part"}));
    // Each move comes between two queries of one frame, with no step between.
    fixed->transform()->set_position({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(hitsAt({0.0f, 0.0f, 0.0f}), (Names{"Fixed"})) << "a static collider moved";
    // Moves the transform and not the Rigidbody, so the query has to carry the change over to the
    // physics side by itself.
    body->transform()->set_position({-20.0f, 5.0f, 0.0f});
    EXPECT_EQ(hitsAt({-20.0f, 5.0f, 0.0f}), (Names{"Body"})) << "a body moved";
    // The child keeps its local offset of 10 above the body, so it is now at y = 15.
    EXPECT_EQ(hitsAt({-20.0f, 15.0f, 0.0f}), (Names{"Part"})) << "its child collider came along";
    part->transform()->set_localPosition({0.0f, -10.0f, 0.0f});
    // The new offset puts it at 5 - 10 = -5, while the body itself has not moved.
    EXPECT_EQ(hitsAt({-20.0f, -5.0f, 0.0f}), (Names{"Part"})) << "a child collider moved within its body";
    // The move happens while the collider is inactive, so switching it on again must place it by
    // its current transform and not where it left the world.
    fixed->gameObject()->SetActive(false);
    fixed->transform()->set_position({5.0f, 0.0f, 0.0f});
    fixed->gameObject()->SetActive(true);
    EXPECT_EQ(hitsAt({5.0f, 0.0f, 0.0f}), (Names{"Fixed"})) << "moved while out of the world";
}

} // namespace
} // namespace engine::testing
