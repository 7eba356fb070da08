/*
 * Checks the geometry of an actor that faces left or right along the x axis. A yaw becomes a
 * facing, the facing decides which way is ahead, and range tests, mirroring and directions build
 * on that. Most checks call static functions on bare transforms; the rest go through an actor's
 * ActorOrientation module, which adds the actor's own scale, offset and velocity. Expected values
 * are worked out in the tests, often just inside and just outside a border.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "actions/targets/TargetRequest.h"
#include "actors/orientation/ActorOrientation.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/Tags.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using engine::Mathf;
using engine::Vector3;
using F = FacingDirection;
using O = ActorOrientation;

// Stands for a distance that is not known yet; the range tests then measure it themselves.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Angles read back from a transform carry rounding errors, so each component gets a small
// tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class OrientationTest : public ActorTest {
protected:
    // Makes a new object per call. Yaw 90 faces +x and yaw 270 faces -x.
    engine::Ref<engine::Transform> Facing(float yaw, const Vector3& position = Vector3::zero()) {
        auto object = Make("Origin");
        object->transform()->set_position(position);
        object->transform()->set_eulerAngles(Vector3(0.0f, yaw, 0.0f));
        return object->transform();
    }
    engine::Ref<engine::Transform> At(const Vector3& position) { return Facing(0.0f, position); }
};

TEST_F(OrientationTest, YawGivesTheFacingAndVectorsTheirSides) {
    struct Case {
        float yaw;
        F facing;
    };
    // Left means less than 90 degrees away from yaw 270. Yaw 200 is 70 away and counts as left; 0
    // and 180 are exactly 90 away and count as right.
    for (const Case& c : {Case{270, F::Left}, Case{200, F::Left}, Case{0, F::Right}, Case{90, F::Right},
                          Case{180, F::Right}})
        EXPECT_EQ(O::GetFacing(*Facing(c.yaw)), c.facing) << "yaw " << c.yaw;
    // Tilted actors face by the yaw of their Euler angles, looking straight up or down included.
    auto tilted = Make("Tilted");
    for (float pitch : {-90.0f, -30.0f, 0.0f, 45.0f, 90.0f})
        for (float yaw = 3.0f; yaw < 360.0f; yaw += 11.0f) {
            tilted->transform()->set_eulerAngles(Vector3(pitch, yaw, 20.0f));
            // The expectation uses the yaw read back, not the one set: at a pitch of 90 or -90
            // several Euler triples describe the same rotation, and the transform may return
            // another.
            const float eulerYaw = tilted->transform()->eulerAngles().y;
            const F expected = std::fabs(Mathf::DeltaAngle(eulerYaw, 270.0f)) < 90.0f ? F::Left : F::Right;
            EXPECT_EQ(O::GetFacing(*tilted->transform()), expected) << "pitch " << pitch << " yaw " << yaw;
        }

    EXPECT_EQ(O::HorizontalSide(Vector3(0, 5, 0)), F::None);
    EXPECT_EQ(O::HorizontalSide(Vector3(-0.1f, 5, 0)), F::Left);
    EXPECT_EQ(O::VerticalSide(Vector3(1, 0.1f, 0)), F::Down);  // about 84 degrees from up
    const auto right = Facing(90, Vector3(1, 1, 0));
    // A point exactly at the origin has no direction and counts as below.
    EXPECT_EQ(O::GetRelativeSide(*right, Vector3(1, 1, 0)), RelativeSide::Below);
    EXPECT_EQ(O::GetRelativeSide(*right, Vector3(1, 4, 0)), RelativeSide::Above);
    EXPECT_EQ(O::GetRelativeSide(*right, Vector3(3, 1, 0)), RelativeSide::Front);
    // The same point as in the line above, but the facing is reversed, so front becomes behind.
    EXPECT_EQ(O::GetRelativeSide(*Facing(270, Vector3(1, 1, 0)), Vector3(3, 1, 0)), RelativeSide::Behind);
    EXPECT_EQ(O::MirrorX(Vector3(2, 1, 0), 0.0f), Vector3(2, 1, 0));
    // The second argument gives just a sign: -0.5 turns x from 2 to -2 without scaling it, and
    // zero leaves the vector alone.
    EXPECT_EQ(O::MirrorX(Vector3(2, 1, 0), -0.5f), Vector3(-2, 1, 0));
}

TEST_F(OrientationTest, TablesMapEveryValueOfTheirEnumerations) {
    EXPECT_EQ(O::Directions()[F::Left], Vector3(-1, 0, 0));
    // None has an entry as well, so looking it up gives a usable value; in both opposite tables it
    // maps to itself.
    EXPECT_EQ(O::Directions()[F::None], Vector3::zero());
    EXPECT_EQ(O::FacingAngles()[HorizontalFacing::Left].Degrees(), 270.0f);
    EXPECT_EQ(O::HorizontalForms()[F::Up], HorizontalFacing::Vertical);
    EXPECT_EQ(O::HorizontalForms()[F::None], HorizontalFacing::Back);
    EXPECT_EQ(O::OppositeFacings()[F::None], F::None);
    EXPECT_EQ(O::OppositeSides()[RelativeSide::Above], RelativeSide::Below);
    EXPECT_EQ(O::OppositeSides()[RelativeSide::None], RelativeSide::None);
}

TEST_F(OrientationTest, ActorFrameMirrorsForLeftFacingAndScales) {
    auto actor = MakeActor();
    actor->transform()->set_localScale(Vector3(2, 3, 1));
    actor->transform()->set_eulerAngles(Vector3(0, 270, 0));
    const auto orientation = actor->GetModule<ActorOrientation>();
    EXPECT_EQ(orientation->Facing(), F::Left);
    // Facing space flips x alone; actor space also applies the scale, so (1, 1, 1) becomes (-1 *
    // 2, 1 * 3, 1 * 1).
    EXPECT_EQ(orientation->ToFacingSpace(Vector3(1, 1, 1)), Vector3(-1, 1, 1));
    EXPECT_EQ(orientation->ToActorSpace(Vector3(1, 1, 1)), Vector3(-2, 3, 1));
    // Here the argument's sign picks the side. The left facing is not applied on top, or x would
    // come out as +2.
    EXPECT_EQ(orientation->ScaleHorizontalByActor(-1), Vector3(-2, 3, 1));
    EXPECT_EQ(orientation->MirrorAndScale(1, 1, 1, -1), Vector3(-2, 3, 1));
}

TEST_F(OrientationTest, DefaultShapeIsACircleWhateverTheDirection) {
    const auto origin = Facing(90);
    const RangeShape circle;
    for (const Vector3& direction : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0)}) {
        // Targets sit one percent inside and outside the range of 10, at 9.9 and 10.1, in each of
        // the four directions.
        EXPECT_TRUE(O::IsInRange(*origin, circle, *At(direction * 0.99f * 10.0f), 10.0f, kNaN));
        EXPECT_FALSE(O::IsInRange(*origin, circle, *At(direction * 1.01f * 10.0f), 10.0f, kNaN));
    }
}

TEST_F(OrientationTest, DirectionalShapeFollowsTheFacing) {
    RangeShape shape;
    // A factor scales the squared range, so 0.25 halves the reach: a range of 10 covers 10 *
    // sqrt(0.25) = 5 behind the actor. The target at distance 6 is therefore seen ahead and missed
    // behind.
    shape.BehindFactor = 0.25f;
    const auto ahead = At(Vector3(6, 0, 0));
    const auto behind = At(Vector3(-6, 0, 0));
    const auto right = Facing(90);
    EXPECT_TRUE(O::IsInRange(*right, shape, *ahead, 10.0f, kNaN));
    EXPECT_FALSE(O::IsInRange(*right, shape, *behind, 10.0f, kNaN));
    const auto left = Facing(270);
    EXPECT_FALSE(O::IsInRange(*left, shape, *ahead, 10.0f, kNaN));
    EXPECT_TRUE(O::IsInRange(*left, shape, *behind, 10.0f, kNaN));

    // The back sector's edge belongs to the back sector.
    const float edge = 3.1415927f - shape.HalfAngle * 0.017453292f;
    EXPECT_EQ(O::SectorFactor(shape, edge), 0.25f);
    EXPECT_EQ(O::SectorFactor(shape, -edge), 0.25f);
    EXPECT_EQ(O::SectorFactor(shape, edge - 0.01f), 1.0f);

    // Every direction falls in the sector its angle names, for either facing and any half-angle.
    RangeShape sectors;
    sectors.AheadFactor = 1.0f;
    sectors.AboveFactor = 0.5f;
    sectors.BelowFactor = 0.3f;
    sectors.BehindFactor = 0.1f;
    const auto target = At(Vector3::zero());
    const auto facingRight = Facing(90);
    const auto facingLeft = Facing(270);
    // At 120 the ahead and behind sectors overlap; the expected factor is asked from SectorFactor,
    // so the range test has to resolve the overlap the same way.
    for (float halfAngle : {10.0f, 45.0f, 80.0f, 120.0f}) {
        sectors.HalfAngle = halfAngle;
        for (const auto& origin : {facingRight, facingLeft})
            for (float degrees = -178.5f; degrees < 180.0f; degrees += 7.0f) {
                const float radians = degrees * 0.017453292f;
                target->set_position(Vector3(std::cos(radians), std::sin(radians), 0) * 5.0f);
                // Facing left, ahead is -x, so the angle is reflected: 45 degrees becomes 135 and
                // -45 becomes -135. Splitting by sign keeps the result between -pi and pi, and
                // keeps above apart from below.
                const float mirrored = origin == facingRight ? radians : (radians > 0 ? 3.1415927f - radians : -3.1415927f - radians);
                const float factor = O::SectorFactor(sectors, mirrored);
                // The target is 5 away, so the smallest range that reaches it is 5 / sqrt(factor).
                // For 0.5 that is about 7.07, and the ranges tried are about 7.00 and 7.14.
                for (float range : {5.0f / std::sqrt(factor) * 0.99f, 5.0f / std::sqrt(factor) * 1.01f})
                    EXPECT_EQ(O::IsInRange(*origin, sectors, *target, range, kNaN), range > 5.0f / std::sqrt(factor))
                        << "half-angle " << halfAngle << " facing right " << (origin == facingRight) << " direction " << degrees;
            }
    }

    // Ellipse radii take their semi-axes from the quadrant.
    RangeShape oval;
    oval.AheadFactor = 2;
    oval.BehindFactor = 3;
    // Unlike in the sector test, the factors are lengths here: the radius is 2 straight ahead, 3
    // straight behind, and 1 straight up, where the factor keeps its default.
    EXPECT_FLOAT_EQ(O::EllipseRadius(oval, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(O::EllipseRadius(oval, 3.1415927f), 3.0f);
    EXPECT_NEAR(O::EllipseRadius(oval, 1.5707963f), 1.0f, 1e-4f);
    // This reads shape, not oval. An angle of 2.4 radians is about 137.5 degrees from ahead and
    // gets the behind factor.
    EXPECT_EQ(O::QuarterFactor(shape, 2.4f), 0.25f);

    // The actor's sight test measures the distance itself when given NaN.
    auto actor = MakeActor();
    actor->transform()->set_eulerAngles(Vector3(0, 90, 0));
    const auto orientation = actor->GetModule<ActorOrientation>();
    // The last argument is a squared distance: both targets are 6 away, so 36 must give the same
    // answer as NaN.
    for (const auto& target : {ahead, behind})
        EXPECT_EQ(orientation->IsInSight(shape, *target, 10.0f, kNaN),
                  orientation->IsInRange(shape, *target, 10.0f, 36.0f));
}

TEST_F(OrientationTest, ABodyCrossesWhenItsMotionCarriesItToTheOppositeSide) {
    struct Case {
        Vector3 velocity, ownVelocity;
        bool crossing;
    };
    const auto t = Facing(90);
    auto own = t->gameObject()->AddComponent<engine::Rigidbody>();
    own->set_useGravity(false);
    auto mover = At(Vector3(-2, 0, 0));
    auto body = mover->gameObject()->AddComponent<engine::Rigidbody>();
    body->set_useGravity(false);
    // The mover starts 2 to the left of the origin. Moving right carries it across, moving up does
    // not. In the last case the origin's own body moves right at 2, so the mover's relative speed
    // is 1 - 2 = -1 and it falls back.
    for (const Case& c : {Case{Vector3(1, 0, 0), Vector3::zero(), true}, Case{Vector3(0, 1, 0), Vector3::zero(), false},
                          Case{Vector3(1, 0, 0), Vector3(2, 0, 0), false}}) {
        body->set_velocity(c.velocity);
        own->set_velocity(c.ownVelocity);
        EXPECT_EQ(O::IsCrossing(*t, *body), c.crossing) << c.velocity.x << "," << c.velocity.y;
    }
}

TEST_F(OrientationTest, PushesFadeAlongTheMotionNearTheLimit) {
    struct Case {
        float limit, velocityX, expectedX;
    };
    // With a limit of 16 the push is whole up to speed 12 and gone at 16; at 14 it is (16 - 14) /
    // (16 - 12) = 0.5. A push against the motion stays whole at any speed, as -20 shows, and a
    // limit of zero gives zero rather than a division by zero.
    for (const Case& c : {Case{16, 12, 1}, Case{16, 14, 0.5f}, Case{16, 16, 0}, Case{16, 30, 0}, Case{16, -20, 1},
                          Case{0, 0, 0}}) {
        const Vector3 pushed = O::LimitBySpeed(Vector3(1, 0, 7), c.limit, Vector3(c.velocityX, 0, 0));
        EXPECT_FLOAT_EQ(pushed.x, c.expectedX) << "velocity " << c.velocityX << " limit " << c.limit;
        // The push comes in with z = 7; depth is always dropped.
        EXPECT_EQ(pushed.z, 0.0f);
    }
    // Without a body the actor counts as standing still.
    auto actor = MakeActor();
    EXPECT_EQ(actor->GetModule<ActorOrientation>()->LimitBySpeed(Vector3(1, 1, 1), 16), Vector3(1, 1, 0));
}

TEST_F(OrientationTest, PlaceAtSetsOnlyTheAxesThePhysicsKeepsFrozen) {
    using C = engine::RigidbodyConstraints;
    auto object = Make("Body");
    auto body = object->AddComponent<engine::Rigidbody>();
    const Vector3 tilt(10, 20, 30);

    object->transform()->set_eulerAngles(tilt);
    // Just y is frozen, so just y is written: x keeps 10 and z keeps 30.
    body->set_constraints(C::FreezeRotationY);
    O::PlaceAt(engine::Box(), object, Vector3(0, 90, 0));
    ExpectNear(object->transform()->eulerAngles(), Vector3(10, 90, 30));

    body->set_constraints(C::FreezeRotation);
    O::PlaceAt(engine::Box(), object, Vector3(5, 270, 0));
    ExpectNear(object->transform()->eulerAngles(), Vector3(5, 270, 0));

    // With nothing frozen the rotation belongs to the physics, so the angles from the previous
    // step must survive.
    body->set_constraints(C::None);
    O::PlaceAt(engine::Box(), object, Vector3(0, 90, 0));
    ExpectNear(object->transform()->eulerAngles(), Vector3(5, 270, 0));

    // Without a body every angle is set.
    auto plain = Make("Plain");
    O::PlaceAt(engine::Box(), plain, tilt);
    ExpectNear(plain->transform()->eulerAngles(), tilt);

    // Spawned creatures face right or left; anything else gets no rotation.
    auto creature = Make("Creature");
    creature->AddComponent<TaggedObject>()->SetTag(Tags::Creature);
    creature->transform()->set_eulerAngles(tilt);
    O::Spawn(engine::Box(), creature);
    const Vector3 spawned = creature->transform()->eulerAngles();
    // Either side is accepted, because the test does not fix which one Spawn picks.
    EXPECT_TRUE(std::fabs(spawned.y - 90.0f) < 1e-3f || std::fabs(spawned.y - 270.0f) < 1e-3f) << spawned.y;
    EXPECT_NEAR(spawned.x, 0.0f, 1e-3f);
    O::Spawn(engine::Box(), plain);
    ExpectNear(plain->transform()->eulerAngles(), Vector3::zero());

    // Confirms an empty error list first, so the single error below must come from the NaN angle.
    EXPECT_TRUE(Errors().empty());
    O::PlaceAt(engine::Box(), plain, Vector3(kNaN, 0, 0));
    EXPECT_EQ(Errors().size(), 1u);
    // The bad rotation is replaced by yaw 90; the object stood at zero before, so this is not just
    // the old value.
    ExpectNear(plain->transform()->eulerAngles(), Vector3(0, 90, 0));
}

TEST_F(OrientationTest, VelocityIsMeasuredOverOneFixedStep) {
    runtime().time().frameTime = 0.02;
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    auto actor = MakeActor();
    const auto orientation = actor->GetModule<ActorOrientation>();
    // Lets the module record a resting position before the actor is moved.
    Step(2);
    actor->transform()->set_position(actor->transform()->position() + Vector3(0.1f, 0, 0));
    Step();
    // A move of 0.1 within one step of 0.02 seconds gives 0.1 / 0.02 = 5. The next step sees no
    // move, so the velocity returns to zero at once.
    EXPECT_NEAR(orientation->GetVelocity().x, 5.0f, 1e-3f);
    Step();
    EXPECT_EQ(orientation->GetVelocity(), Vector3::zero());
}

TEST_F(OrientationTest, DirectionPrefersTheTargetThenTheOffsetThenTheFacing) {
    auto actor = MakeActor();
    actor->transform()->set_eulerAngles(Vector3(0, 270, 0));
    const auto orientation = actor->GetModule<ActorOrientation>();
    EXPECT_EQ(orientation->GetDirection(TargetRequest()), Vector3(-1, 0, 0));
    orientation->set_Offset(Vector3(0, 2, 0));
    // The offset is returned as it is, not scaled to length 1.
    EXPECT_EQ(orientation->GetDirection(TargetRequest()), Vector3(0, 2, 0));
    // A request that carries a vector wins even when the result is zero; it does not fall back to
    // the offset.
    EXPECT_EQ(orientation->GetDirection(TargetRequest(Vector3::zero())), Vector3::zero());
}

} // namespace
} // namespace skarvel::testing
