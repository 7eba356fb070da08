/*
 * Checks what an actor's shooting actions fire, when they refuse, and how the aimed variant solves
 * its angle. The fixture sets up a shooter facing right and a projectile prefab that is itself a
 * body in the scene. Fired projectiles are therefore found by comparing the bodies before and
 * after a command. AimedShootTest adds a second action, named lob, to the same actor, with a
 * target 8 away, and can ask it for an aim without firing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/movement/AimedShootAction.h"
#include "actions/movement/ShootAction.h"
#include "actions/targets/TargetRequest.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;

class ShootTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Archer");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        actor->transform()->set_eulerAngles({0, 90, 0});
        auto bullet = Make("Bullet");
        // The prefab is a live object with a collider, so it is put far below the line of fire.
        bullet->transform()->set_position({0, -50, 0});
        bullet->AddComponent<engine::SphereCollider>()->set_radius(0.1f);
        prefab = bullet->AddComponent<engine::Rigidbody>();
        prefab->set_useGravity(false);
        shoot = AddAction<ShootAction>(actor->gameObject(), "Shoot");
        shoot->ProjectilePrefab = prefab;
        // Spin and cooldown are off by default here, so a test can fire again at once and turns on
        // just what it examines.
        shoot->Spin = 0.0f;
        shoot->Cooldown = 0.0f;
        Step();
    }
    /// The projectiles fired by one command, after the shot.
    std::vector<Ref<engine::Rigidbody>> Fire(std::vector<Box> args = {}) {
        // The prefab and earlier projectiles are already in this snapshot, so they do not count as
        // fired.
        const auto before = engine::Object::FindObjectsOfType<engine::Rigidbody>();
        actor->RunCommand(CommandWords::Shoot, std::move(args));
        // Gives the shot time to leave and be found; the same steps also count towards a cooldown.
        for (int i = 0; i < 10; ++i) Step();
        std::vector<Ref<engine::Rigidbody>> fired;
        for (const auto& b : engine::Object::FindObjectsOfType<engine::Rigidbody>())
            if (std::find(before.begin(), before.end(), b) == before.end()) fired.push_back(b);
        return fired;
    }
    // Degrees from the +x axis in the xy plane: (5, 5, 0) gives 45, and a shot straight to the
    // left gives 180.
    static float AngleOf(const Vector3& v) { return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg; }

    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
    Ref<engine::Rigidbody> prefab;
    Ref<ShootAction> shoot;
};

// The result lies halfway between the configured direction and the target: 0 and 45 degrees give
// 22.5. The speed stays 20 in both cases, so the blend changes the direction and not the length.
TEST_F(ShootTest, TheShotBlendsTheConfiguredDirectionWithTheTarget) {
    shoot->TargetMode = 2;  // an explicit target or direction
    struct Case {
        const char* label;
        Vector3 target;
        float angle;
    };
    const Case cases[] = {{"straight ahead", {5, 0, 0}, 0.0f}, {"45 degrees above", {5, 5, 0}, 22.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto fired = Fire({Box(c.target)});
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_NEAR(AngleOf(fired[0]->velocity()), c.angle, 1e-2f);
        EXPECT_NEAR(fired[0]->velocity().magnitude(), 20.0f, 1e-3f);
        engine::Object::DestroyImmediate(fired[0]->gameObject());
    }
}

// All three start at one point and would push each other apart, or hit the shooter, if their
// collisions counted. The inner loop runs over j < i and so checks each of the three pairs once.
TEST_F(ShootTest, AVolleyLeavesFromOnePointIgnoringItselfAndTheShooter) {
    shoot->ProjectileCount = 3;
    shoot->Spread = 10.0f;
    shoot->SpeedVariance = 5.0f;
    auto fired = Fire();
    ASSERT_EQ(fired.size(), 3u);
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_TRUE(CollisionIgnore::IsIgnored(fired[i], body));
        for (size_t j = 0; j < i; ++j) EXPECT_TRUE(CollisionIgnore::IsIgnored(fired[i], fired[j]));
    }
    EXPECT_NE(fired[0]->velocity(), fired[1]->velocity());
}

// The cap counts projectiles that still exist: two shots fill it, the third is refused, and
// destroying one makes room for one more.
TEST_F(ShootTest, CooldownAndTheLiveCapRefuse) {
    shoot->MaxLive = 2;
    auto first = Fire();
    auto second = Fire();
    ASSERT_EQ(first.size() + second.size(), 2u);
    EXPECT_TRUE(Fire().empty());
    engine::Object::DestroyImmediate(first[0]->gameObject());
    EXPECT_EQ(Fire().size(), 1u);

    // A cooldown counts from the last shot's start.
    shoot->MaxLive = 0;
    shoot->Cooldown = 1.0f;
    // Lets more than the 1 s cooldown pass since the last shot. The ten steps inside the next Fire
    // are too few for that, so the shot after it is refused.
    for (int i = 0; i < 55; ++i) Step();
    EXPECT_EQ(Fire().size(), 1u);
    EXPECT_TRUE(Fire().empty());
}

TEST_F(ShootTest, RecoilPushesTheShooterBackAlongTheShot) {
    shoot->Recoil = {2, 0};
    Fire();
    // The shot goes right and the body is free of gravity and at rest beforehand, so a negative x
    // can come only from the recoil.
    EXPECT_LT(body->velocity().x, 0.0f);
}

class AimedShootTest : public ShootTest {
protected:
    void SetUp() override {
        ShootTest::SetUp();
        aimed = AddAction<AimedShootAction>(actor->gameObject(), "Aimed");
        aimed->set_Name("lob");
        aimed->ProjectilePrefab = prefab;
        aimed->AimMode = 2;
        aimed->TargetMode = 2;
        // Fixes the speed at 12, so the angle, between 5 and 80 degrees, is what the solver has
        // left to vary.
        aimed->SpeedRange = std::make_shared<FloatRange>(12.0f, 12.0f);
        aimed->AngleRange = std::make_shared<FloatRange>(5.0f, 80.0f);
        target = Make("Target");
        targetBody = target->AddComponent<engine::Rigidbody>();
        targetBody->set_useGravity(false);
        target->transform()->set_position({8, 0, 0});
        Step();
    }
    // Computes the aim from the actor's position without running the command, so a test can look
    // at a solution even for a shot that would be refused.
    AimSolution Solve() {
        TargetRequest request(target);
        // The request is built by hand rather than by RunCommand, so its handler has to be set
        // here.
        request.set_Handler(SharedHandle(aimed));
        return aimed->SolveAim(request, actor->transform()->position());
    }
    Ref<AimedShootAction> aimed;
    Ref<engine::GameObject> target;
    Ref<engine::Rigidbody> targetBody;
};

// On level ground a throw reaches at most v * v / g, about 144 / 9.81 = 14.7, so 100 is out of
// reach while the usual 8 is not. The solver still returns a usable angle, the upper limit of 80
// degrees, together with the flag.
TEST_F(AimedShootTest, ATargetOutOfReachIsRefusedAndAimedAtTheSteepestAngle) {
    target->transform()->set_position({100, 0, 0});
    EXPECT_FALSE(actor->RunCommand("lob", std::vector<Box>{Box(target)}));
    const AimSolution solution = Solve();
    EXPECT_TRUE(solution.Unreachable);
    EXPECT_NEAR(solution.Elevation, 80.0f * engine::Mathf::Deg2Rad, 1e-5f);
}

// Speeds of 20 and 30 give the same angle, so the lead has stopped growing by 20. At 4 the angle
// equals that for a target at rest, so slow movement is not led at all.
TEST_F(AimedShootTest, ARunningTargetIsLedUpToACap) {
    auto elevationAt = [&](float vx) {
        // No step follows, so the target stays at x = 8 and the velocity alone can change the
        // result.
        targetBody->set_velocity({vx, 0, 0});
        return Solve().Elevation;
    };
    EXPECT_FLOAT_EQ(elevationAt(30), elevationAt(20));
    EXPECT_FLOAT_EQ(elevationAt(4), elevationAt(0));
    EXPECT_NE(elevationAt(20), elevationAt(0));
}

TEST_F(AimedShootTest, ALeftFacingShooterFiresMirroredAndABlockedLineRefuses) {
    actor->transform()->set_eulerAngles({0, 270, 0});
    target->transform()->set_position({-8, 0, 0});
    // Fire issues the plain shoot word, so the same before-and-after comparison is repeated here
    // for lob. The lambda runs on the spot and returns an empty reference if nothing was fired.
    auto fired = [&] {
        const auto before = engine::Object::FindObjectsOfType<engine::Rigidbody>();
        actor->RunCommand("lob", std::vector<Box>{Box(target)});
        for (int i = 0; i < 10; ++i) Step();
        for (const auto& b : engine::Object::FindObjectsOfType<engine::Rigidbody>())
            if (std::find(before.begin(), before.end(), b) == before.end()) return b;
        return Ref<engine::Rigidbody>();
    }();
    ASSERT_TRUE(fired);
    EXPECT_LT(fired->velocity().x, 0.0f);

    aimed->CheckLineOfSight = true;
    auto wall = Make("Wall");
    // Halfway between the shooter at 0 and the target at -8, and reaching from y = -2 to 2. The
    // same command fired before the wall stood there, so the refusal is due to the line of sight.
    wall->transform()->set_position({-4, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->set_size({1, 4, 4});
    Step();
    EXPECT_FALSE(actor->RunCommand("lob", std::vector<Box>{Box(target)}));
}

TEST_F(AimedShootTest, TheChargeSoundPlaysUntilTheShot) {
    const struct {
        const char* label;
        ActorAction* action;
        std::vector<Box> args;
    } cases[] = {{"plain", shoot.Get(), {}}, {"aimed", aimed.Get(), {Box(target)}}};
    // The delay leaves a span in which the charge can be observed: the three steps below end
    // before 0.2 s, and the further 0.4 s goes past it.
    shoot->FireDelay = 0.2f;
    aimed->FireDelay = 0.2f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The sound is found by the action's name plus the suffix, so each case needs its own.
        const auto charge = AddSound(*actor, c.action->Name() + CommandWords::ChargeSuffix);
        // Counted anew for each case, since the projectile of the first one may still be in the
        // scene.
        const auto before = engine::Object::FindObjectsOfType<engine::Rigidbody>().size();
        actor->RunCommand(c.action->Name(), c.args);
        Step(3);
        EXPECT_EQ(VoicesOf(*actor, charge), 1u);
        EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Rigidbody>().size(), before) << "not fired yet";
        StepSeconds(0.4);
        EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Rigidbody>().size(), before + 1);
        EXPECT_EQ(VoicesOf(*actor, charge), 0u) << "stopped at the shot, long before its clip ends";
    }
}

} // namespace
} // namespace skarvel::testing
