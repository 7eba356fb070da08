/*
 * Covers the probes that cast rays from an actor and the components that react to their hits. The
 * ground probe is tested on real floors, through its grounded state and the events it raises on
 * the actor's bus. The timed probe is watched through its hit and miss events, while recoil and
 * contact command are fed hand-made hits so that distance, normal and tag are exact. Positions are
 * changed through Place or followed by a sync or step, so that casts see colliders where they now
 * are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actions/probes/ContactCommand.h"
#include "actions/probes/ContactRecoil.h"
#include "actions/probes/GroundProbe.h"
#include "actions/probes/TimedProbe.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "framework/tags/ObjectTags.h"
#include "actors/sensing/LayerFilter.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

class ProbesTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Crab");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        // Probes skip what the actor's own colliders ignore, so it needs one.
        actor->gameObject()->AddComponent<engine::BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
    }
    /// A static box whose top face passes through top, tilted by degrees about z.
    Ref<engine::BoxCollider> Floor(const std::string& name, Vector3 top = {}, float degrees = 0.0f) {
        auto box = Make(name)->AddComponent<engine::BoxCollider>();
        box->set_size({4, 1, 4});
        const float r = degrees * 3.14159265f / 180.0f;
        box->transform()->set_eulerAngles({0, 0, degrees});
        // The box is 1 thick, so its centre lies half a unit below the top point along the tilted
        // up direction, (-sin, cos). Without tilt, a top at the origin puts the centre at (0,
        // -0.5, 0).
        box->transform()->set_position(top - Vector3(-std::sin(r), std::cos(r), 0) * 0.5f);
        return box;
    }
    // Adds one to the counter for each event. T has to be the argument type that the event is
    // raised with. The counter is held by reference, so it must outlive the listening.
    template <class T = engine::EventArgs>
    void Count(int32_t id, int& counter) {
        actor->Events->Listen<T>(
            ActorEvents::Name(id),
            engine::EventHandler<T>::FromLambda(actor, [&counter](const engine::Box&, const auto&) { ++counter; }), true);
    }
    void Place(Vector3 position) {
        actor->transform()->set_position(position);
        // Writes the new position to the physics side at once, so a cast made before the next
        // physics step does not use the old one.
        engine::Physics::SyncTransforms();
    }

    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
};

TEST_F(ProbesTest, GroundProbeRunsOnceASecondAtRestAndSoonWhenMoving) {
    Floor("Floor", {0, 0, 0});
    Floor("Far", {20, 0, 0});
    Place({0, 0.5f, 0});
    auto probe = actor->gameObject()->AddComponent<GroundProbe>();
    Step();
    ASSERT_TRUE(probe->Grounded);
    int probes = 0;
    float last = probe->LastProbeTime;
    for (int i = 0; i < 150; ++i) {  // three seconds of 0.02 s steps
        Step();
        // A probe is recognised by its changed time stamp, which also becomes the value to compare
        // with next.
        if (probe->LastProbeTime != last) ++probes, last = probe->LastProbeTime;
    }
    // One probe a second gives about 3 in this span; 2 is allowed because the count depends on
    // where in the interval it starts.
    EXPECT_GE(probes, 2);
    EXPECT_LE(probes, 3);
    // Half a unit of movement is enough after the minimum interval.
    Place({0.5f, 0.5f, 0});
    const float movedAt = engine::Time::time();
    while (probe->LastProbeTime < movedAt) Step();
    // The bound is the minimum interval of 0.05 s plus one step of 0.02 s, with 0.001 s for
    // rounding.
    EXPECT_LE(probe->LastProbeTime - movedAt, 0.05f + 0.021f);
}

TEST_F(ProbesTest, SteepHitsAreNotGround) {
    // The limit lies just below 70 degrees: 69 still counts as ground and 70 does not. The flat
    // case comes last to show that a refused slope leaves nothing behind.
    for (const auto& [degrees, ground] : {std::pair{69.0f, true}, {70.0f, false}, {0.0f, true}}) {
        auto floor = Floor("Slope", {0, 0, 0}, degrees);
        Place({0, 0.3f, 0});
        auto probe = actor->gameObject()->AddComponent<GroundProbe>();
        // A single ray straight down from the actor's centre replaces the default set, so just one
        // surface angle can decide the result.
        probe->Probes = {GroundRay{{}, {0, -1, 0}, 1.0f}};
        Step();
        EXPECT_EQ(probe->Grounded, ground) << degrees;
        if (ground) {
            EXPECT_NEAR(actor->GetModule<GroundContactModule>()->GroundAngle, degrees, 0.01f);
        }
        // Probe and floor are both removed immediately, so the next angle starts without an old
        // slope or an old grounded state.
        engine::Object::DestroyImmediate(probe);
        engine::Object::DestroyImmediate(floor->gameObject());
    }
}

TEST_F(ProbesTest, RefusedCandidatePassesToTheNextRay) {
    auto near = Floor("Near", {0, 0, 0});
    auto far = Floor("Far", {10, 0, 0});
    Place({0, 0.5f, 0});
    actor->Events->Listen<SurfaceContactArgs>(
        ActorEvents::Name(ActorEvents::kSurfaceContact),
        engine::EventHandler<SurfaceContactArgs>::FromLambda(actor, [&](const engine::Box&, const auto& args) {
            // The probe offers each candidate through this event before accepting it, and a
            // listener can turn it down during the call.
            if (args->Body() == near->gameObject()) args->Refuse();
        }),
        true);
    auto probe = actor->gameObject()->AddComponent<GroundProbe>();
    // The second ray starts 10 units to the side, above the other floor. It can only supply the
    // ground once the first ray's hit has been refused.
    probe->Probes = {GroundRay{{}, {0, -1, 0}, 1.0f}, GroundRay{{10, 0, 0}, {0, -1, 0}, 1.0f}};
    Step();
    EXPECT_TRUE(probe->Grounded);
    EXPECT_EQ(probe->GroundObject, far->gameObject());
}

TEST_F(ProbesTest, GroundEventsFollowTheFloorUnderTheActor) {
    Floor("A", {0, 0, 0});
    // The floors are 4 wide, so this one joins the first at x = 2 and the move to x = 4 goes from
    // floor to floor.
    Floor("B", {4, 0, 0});
    Place({0, 0.5f, 0});
    int entered = 0, left = 0, changed = 0;
    Count<SurfaceContactArgs>(ActorEvents::kGroundContactBegan, entered);
    Count(ActorEvents::kGroundContactEnded, left);
    Count<SurfaceContactArgs>(ActorEvents::kGroundChanged, changed);
    auto probe = actor->gameObject()->AddComponent<GroundProbe>();
    Step();
    auto ground = actor->GetModule<GroundContactModule>();
    // The counts are running totals in the order entered, left, changed. Landing counts as an
    // entry and not as a change.
    EXPECT_EQ(std::tuple(entered, left, changed), std::tuple(1, 0, 0));
    Place({4, 0.5f, 0});
    StepSeconds(0.1);
    // Changing floors raises only the changed event, with no exit and no new entry.
    EXPECT_EQ(std::tuple(entered, left, changed), std::tuple(1, 0, 1));
    EXPECT_TRUE(ground->IsGrounded());
    Place({40, 0.5f, 0});
    StepSeconds(0.1);
    EXPECT_EQ(std::tuple(entered, left, changed), std::tuple(1, 1, 1));
    EXPECT_FALSE(ground->IsGrounded());
    // Back on the floor, then a relayed clear forces the exit at once.
    Place({0, 0.5f, 0});
    StepSeconds(0.1);
    ASSERT_TRUE(probe->Grounded);
    actor->Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kRelayedEvent1))
        ->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
    // Checked without a step, so the event itself must have cleared the state and not the next
    // probe.
    EXPECT_FALSE(probe->Grounded);
    // One exit came from moving off the floors and the second from the relayed clear.
    EXPECT_EQ(left, 2);
}

TEST_F(ProbesTest, NeverGroundedActorStillRaisesLeftGroundFirst) {
    int left = 0;
    Count(ActorEvents::kGroundContactEnded, left);
    actor->gameObject()->AddComponent<GroundProbe>();
    Step();
    // There is no floor in this test, yet the first probe reports an end. Listeners must therefore
    // cope with an end that had no beginning.
    EXPECT_EQ(left, 1);
}

TEST_F(ProbesTest, TimedProbeCastsInFacingSpaceFiveTimesASecond) {
    actor->transform()->set_eulerAngles({0, 270, 0});
    Place({0, 0, 0});
    auto probe = actor->gameObject()->AddComponent<TimedProbe>();
    probe->Offset = {1, 0};
    probe->Direction = {1, 0};
    probe->Length = 2;
    std::vector<engine::Ray> rays;
    actor->Events->Listen<RayEventArgs>(
        ActorEvents::Name(ActorEvents::kProbeMissed),
        engine::EventHandler<RayEventArgs>::FromLambda(actor, [&](const engine::Box&, const auto& args) {
            rays.push_back(args->Ray);
        }),
        true);
    Step();
    // Drops the misses from starting up, so that exactly one second is counted.
    rays.clear();
    StepSeconds(1.0);
    EXPECT_EQ(rays.size(), 5u);
    ASSERT_FALSE(rays.empty());
    // Facing left mirrors both offset and direction: 1 ahead becomes x = -1, and the ray points
    // towards minus x.
    EXPECT_NEAR(rays[0].origin().x, -1.0f, 1e-4f);
    EXPECT_NEAR(rays[0].direction().x, -1.0f, 1e-4f);
    // A wall ahead turns the misses into hits.
    int hits = 0;
    Count<RaycastHitEventArgs>(ActorEvents::kProbeHit, hits);
    auto wall = Make("Wall")->AddComponent<engine::BoxCollider>();
    // The ray covers x from -1 to -3, and the wall's centre lies within that span.
    wall->transform()->set_position({-2.5f, 0, 0});
    engine::Physics::SyncTransforms();
    StepSeconds(0.5);
    // At five casts a second, half a second holds at least 2 whichever moment it starts at.
    EXPECT_GE(hits, 2);
}

struct RecoilCase {
    const char* name;
    Vector3 velocity;
    float min, max;
    float expected;  // along the wall's normal; 0: no braking
};

TEST_F(ProbesTest, RecoilBrakesAnApproachToStopAtTheSkin) {
    auto wall = Make("Wall")->AddComponent<engine::BoxCollider>();
    // Far from the actor, so the body never touches it. The wall only lends its collider to the
    // hand-made hits.
    wall->transform()->set_position({30, 0, 0});
    auto recoil = actor->gameObject()->AddComponent<ContactRecoil>();
    recoil->ProbeTag = "Ahead";
    Step();
    // The hit's tag differs in case from the ProbeTag set above and must still be accepted.
    const auto hitAt = [&](float distance) {
        return std::make_shared<RaycastHitEventArgs>(
            "AHEAD", engine::Ray({}, {1, 0, 0}), 5.0f,
            engine::RaycastHit::Make(wall, {distance, 0, 0}, {-1, 0, 0}, distance));
    };
    // The expected values fit the squared speed over the distance less 0.3: 100 / (2.3 - 0.3) =
    // 50. The next two cases move that 50 into their range, down to 30 or up to 60. Without an
    // approach towards the wall nothing is added, whatever the range.
    for (const RecoilCase& c : {RecoilCase{"within range", {10, 0, 0}, 0, 100, 50},
                                RecoilCase{"clamped down", {10, 0, 0}, 0, 30, 30},
                                RecoilCase{"clamped up", {10, 0, 0}, 60, 100, 60},
                                RecoilCase{"parallel", {0, 10, 0}, 0, 100, 0},
                                RecoilCase{"moving away", {-10, 0, 0}, 0, 100, 0}}) {
        recoil->AccelerationRange = std::make_shared<FloatRange>(c.min, c.max);
        body->set_velocity(c.velocity);
        recoil->OnProbeHit(engine::Box(), hitAt(2.3f));
        // The wall's normal points to minus x, so braking accumulates as a negative value and is
        // negated for the comparison.
        EXPECT_NEAR(-recoil->Accumulated.x, c.expected, 1e-3f) << c.name;
        EXPECT_EQ(recoil->HitCount, c.expected > 0 ? 1 : 0) << c.name;
        // No step runs between the cases to use up the hits, so they are reset by hand.
        recoil->Accumulated = {};
        recoil->HitCount = 0;
    }
    // Two hits in one step apply their average as an acceleration.
    recoil->AccelerationRange = std::make_shared<FloatRange>(0.0f, 1000.0f);
    body->set_velocity({10, 0, 0});
    recoil->OnProbeHit(engine::Box(), hitAt(2.3f));   // 50
    recoil->OnProbeHit(engine::Box(), hitAt(1.55f));  // 80
    Step();
    // The average is (50 + 80) / 2 = 65. Over a step of 0.02 s this takes 1.3 off the speed,
    // leaving 8.7.
    EXPECT_NEAR(body->velocity().x, 10.0f - 65.0f * engine::Time::fixedDeltaTime(), 1e-3f);
    // The step uses up the collected hits, so they are not applied a second time.
    EXPECT_EQ(recoil->HitCount, 0);
}

TEST_F(ProbesTest, ContactCommandRunsTheMissCommandForRejectedHits) {
    auto hitAction = AddAction<NoteAction>(actor->gameObject(), "OnHit");
    hitAction->set_Name("onhit");
    auto missAction = AddAction<NoteAction>(actor->gameObject(), "OnMiss");
    missAction->set_Name("onmiss");
    auto command = actor->gameObject()->AddComponent<ContactCommand>();
    command->ProbeTag = "Ahead";
    command->HitCommand = "onhit";
    command->MissCommand = "onmiss";
    auto wall = Make("Wall")->AddComponent<engine::BoxCollider>();
    wall->gameObject()->set_layer(9);
    Step();
    const auto hit = [&](const char* tag) {
        return std::make_shared<RaycastHitEventArgs>(
            tag, engine::Ray({}, {1, 0, 0}), 5.0f, engine::RaycastHit::Make(wall, {2, 1, 0}, {-1, 0, 0}, 2.0f));
    };
    // Returns how often the hit and the miss command ran since the last call, and clears both, so
    // that each check stands alone.
    const auto issued = [&] {
        auto result = std::pair(hitAction->Heard.size(), missAction->Heard.size());
        hitAction->Heard.clear();
        missAction->Heard.clear();
        return result;
    };
    command->OnProbeHit(engine::Box(), hit("Ahead"));
    ASSERT_EQ(issued(), std::pair(size_t{1}, size_t{0}));
    command->OnProbeHit(engine::Box(), hit("ahead"));  // the tag compares exactly
    EXPECT_EQ(issued(), std::pair(size_t{0}, size_t{0}));

    // The wall carries no such tag, so the hit is rejected and the miss command runs. A foreign
    // probe tag, as above, runs neither.
    command->Tags = {"Metal"};
    command->OnProbeHit(engine::Box(), hit("Ahead"));
    EXPECT_EQ(issued(), std::pair(size_t{0}, size_t{1}));
    command->Tags.clear();
    command->UseLayerMask = true;
    // The layer matrix is shared by the whole physics world, so the pair is enabled again below.
    // Ignored layers make the hit count as a miss.
    engine::Physics::IgnoreLayerCollision(actor->gameObject()->layer(), 9);
    command->OnProbeHit(engine::Box(), hit("Ahead"));
    EXPECT_EQ(issued(), std::pair(size_t{0}, size_t{1}));
    engine::Physics::IgnoreLayerCollision(actor->gameObject()->layer(), 9, false);
    actor->GetModule<LayerFilter>()->CachedLayer = -1;  // the filter only notices a change of the actor's layer

    // The hit point relative to the actor as argument.
    command->ArgumentMode = 1;
    actor->transform()->set_position({1, 0, 0});
    command->OnProbeHit(engine::Box(), hit("Ahead"));
    ASSERT_EQ(hitAction->Heard.size(), 1u);
    const auto& args = hitAction->Heard[0]->Args();
    ASSERT_TRUE(args && args->size() == 1);
    // The hit point (2, 1, 0) less the actor's position (1, 0, 0).
    EXPECT_EQ(args->at(0).As<Vector3>(), Vector3(1, 1, 0));
}

} // namespace
} // namespace skarvel::testing
