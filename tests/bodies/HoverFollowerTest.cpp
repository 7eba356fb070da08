#include <gtest/gtest.h>

#include "actors/awareness/TargetAwareness.h"
#include "framework/camera/SensorSettings.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "bodies/BodyTexts.h"
#include "bodies/hover/HoverFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/audio/LogCapture.h"
#include "tests/bodies/BodyFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

// A floating creature at (0, 4) with a band of 1..3 above the floor and a target at x 5;
// the wobble is switched off so points can be compared exactly.
class HoverFollowerTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        actor = MakeActor("Bat");
        actor->transform()->set_position({0.0f, 4.0f, 0.0f});
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        actor->gameObject()->AddComponent<engine::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
        hover = actor->gameObject()->AddComponent<HoverFollower>();
        hover->FollowCommand = "fly";
        hover->HeightRange->Min = 1.0f;
        hover->HeightRange->Max = 3.0f;
        hover->SideRange->Min = 2.0f;
        hover->SideRange->Max = 2.0f;
        hover->WobbleRateX = hover->WobbleRateY = 0.0f;
        target = Make("Target");
        target->transform()->set_position({5.0f, 0.0f, 0.0f});
        Step();
        hover->Phase = 0.0f;
        Notice(actor, target);
    }
    /// The actor perceives the object as its target candidate.
    static void Notice(const Ref<ActorRoot>& who, const Ref<engine::GameObject>& what) {
        auto sense = std::make_shared<SensorSettings>();
        sense->TargetCandidate = true;
        who->GetModule<TargetAwareness>()->Notice(what, sense, false);
    }
    /// A wide static floor whose top is at height top.
    void Floor(float top) {
        auto floor = Make("Floor");
        floor->transform()->set_position({0.0f, top - 0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->set_size({40.0f, 1.0f, 4.0f});
    }
    /// Holds the body still at height y for one frame.
    void FrameAt(float y) {
        body->set_position({0.0f, y, 0.0f});
        body->set_velocity(Vector3::zero());
        actor->transform()->set_position({0.0f, y, 0.0f});
        hover->LastProbeTime = -std::numeric_limits<float>::infinity();
        Step();
    }

    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
    Ref<HoverFollower> hover;
    Ref<engine::GameObject> target;
};

TEST_F(HoverFollowerTest, HoverPointFollowsTheBandOrTheTarget) {
    // Nothing below: the creature keeps its height relative to itself.
    FrameAt(4.0f);
    EXPECT_FALSE(hover->FloorFound);
    EXPECT_FLOAT_EQ(hover->FloorHeight, 1.0f);
    EXPECT_NEAR(hover->LastPoint.x, 5.0f - 2.0f, 1e-4f);
    EXPECT_NEAR(hover->LastPoint.y, std::max(4.0f - 3.0f - 1.0f, 0.0f), 1e-4f);

    // A wide floor (untagged objects are ground): the band spans 1..3 above it; the point sits in
    // its middle unless the target is above the band's top.
    Floor(0.0f);
    Step();
    struct Case {
        float targetY, pointY;
    } cases[] = {{0.0f, 2.0f}, {2.9f, 2.0f}, {5.0f, 5.0f}};
    for (const Case& c : cases) {
        target->transform()->set_position({5.0f, c.targetY, 0.0f});
        FrameAt(2.0f);
        EXPECT_TRUE(hover->FloorFound);
        EXPECT_NEAR(hover->HoverBand->Min, 1.0f, 1e-3f);
        EXPECT_NEAR(hover->HoverBand->Max, 3.0f, 1e-3f);
        EXPECT_NEAR(hover->LastPoint.y, c.pointY, 1e-3f) << c.targetY;
    }
}

TEST_F(HoverFollowerTest, CeilingBumpShrinksTheBandThenItRegrows) {
    Floor(0.0f);
    Step();
    const engine::Collision collision({}, {}, {}, {engine::ContactPoint({}, {0.0f, -1.0f, 0.0f}, {}, {}, 0.0f)});
    auto info = std::make_shared<CollisionContactInfo>();
    info->SetFromCollision(collision);
    int bumps = 0;
    actor->Events->Listen<engine::EventArgs>(
        BodyTexts::BumpEvent,
        engine::EventHandler<engine::EventArgs>::FromLambda(actor, [&bumps](const engine::Box&, const auto&) { ++bumps; }),
        true);
    actor->Events->GetEvent<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionEnter))
        ->Invoke(engine::Box(), info);
    info->Clear();
    EXPECT_EQ(bumps, 1);
    EXPECT_FLOAT_EQ(hover->BandScale, HoverFollower::kBumpBandScale);
    Step();
    EXPECT_LT(body->velocity().y, -2.9f);
    FrameAt(2.0f);
    EXPECT_NEAR(hover->HoverBand->Max, 3.0f * HoverFollower::kBumpBandScale, 1e-3f);

    // Nothing regrows for 2 s, then 0.5 per second up to the full band.
    const float bumpTime = hover->LastBumpTime;
    while (engine::Time::time() < bumpTime + 1.9f) FrameAt(2.0f);
    EXPECT_FLOAT_EQ(hover->BandScale, HoverFollower::kBumpBandScale);
    while (engine::Time::time() < bumpTime + 3.0f) FrameAt(2.0f);
    EXPECT_NEAR(hover->BandScale, HoverFollower::kBumpBandScale + 0.5f, 0.05f);
    while (engine::Time::time() < bumpTime + 4.5f) FrameAt(2.0f);
    EXPECT_FLOAT_EQ(hover->BandScale, 1.0f);

    // A touch from below is no bump.
    const engine::Collision floorTouch({}, {}, {}, {engine::ContactPoint({}, {0.0f, 1.0f, 0.0f}, {}, {}, 0.0f)});
    info->SetFromCollision(floorTouch);
    actor->Events->GetEvent<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionEnter))
        ->Invoke(engine::Box(), info);
    info->Clear();
    EXPECT_EQ(bumps, 1);
}

TEST_F(HoverFollowerTest, LiftCapsThenDrainsBelowTheBand) {
    Floor(0.0f);
    hover->HeightRange->Min = 3.0f;
    hover->HeightRange->Max = 6.0f;
    Step();
    float highest = 0.0f;
    bool drained = false;
    for (int frame = 0; frame < 200 && !drained; ++frame) {
        const float before = hover->Lift;
        FrameAt(0.5f);  // held below the band's bottom (3.0)
        highest = std::max(highest, hover->Lift);
        drained = hover->Lift < before;
    }
    EXPECT_TRUE(drained);
    EXPECT_GE(highest, HoverFollower::kLiftCap);
    EXPECT_LT(highest, HoverFollower::kLiftCap + 10.0f);
}

TEST_F(HoverFollowerTest, WithoutABodyOrRangesItLogsOnceAndDoesNothing) {
    LogCapture log(LogLevel::Error);
    auto bare = MakeActor("Ghost");
    auto ghost = bare->gameObject()->AddComponent<HoverFollower>();
    ghost->FollowCommand = "fly";
    Step();
    Notice(bare, target);
    Step(3);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find("Rigidbody"), std::string::npos);
    EXPECT_EQ(ghost->LastPoint, Vector3::zero());
}

} // namespace
} // namespace skarvel::testing
