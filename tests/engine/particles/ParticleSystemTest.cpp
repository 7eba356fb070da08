/*
 * Drives particle systems frame by frame and compares the surviving particles with values worked
 * out by hand. The fixture makes systems that stand still and emit nothing by themselves, so a
 * test turns on just the behaviour it measures. Particles enter through Emit, the emission module
 * or SetParticles, age as Step advances the runtime, and are read back as copies through
 * GetParticles or through the renderer's bounds. Tests that need round numbers set the runtime's
 * frame time before stepping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileReader.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

using Space = ParticleSystemSimulationSpace;

// Supplies the still system and the particle snapshot that the tests below build on.
class ParticleSystemTest : public EngineTest {
protected:
    // A still system (no speed, no emission, no gravity) at position, playing from the start.
    Ref<ParticleSystem> MakeSystem(const std::string& name, Space space = Space::Local, Vector3 position = {}) {
        auto object = Make(name);
        object->transform()->set_position(position);
        auto system = object->AddComponent<ParticleSystem>();
        auto main = system->main();
        main.set_startSpeed(0.0f);
        main.set_simulationSpace(space);
        // With emission off, particle counts depend on explicit Emit calls alone. Tests of rates
        // and bursts turn it on again.
        system->emission().set_enabled(false);
        return system;
    }

    static std::vector<Particle> Live(const Ref<ParticleSystem>& system) {
        // GetParticles fills no more than the vector holds, so it has to be sized to the live
        // count first. The result is a copy: changing it does not touch the system until it is
        // passed to SetParticles.
        std::vector<Particle> particles(static_cast<size_t>(system->particleCount()));
        system->GetParticles(particles);
        return particles;
    }
};

TEST_F(ParticleSystemTest, AParticleDiesOnTheFirstFrameAtOrAfterItsLifetime) {
    // Frame times whose sums land exactly on 1 s, and ones that pass it.
    const std::pair<double, int> cases[] = {{1.0 / 60, 60}, {0.25, 4}, {0.3, 4}, {0.1, 10}, {1.0 / 30, 30}};
    for (const auto& [frameTime, dyingFrame] : cases) {
        SCOPED_TRACE(frameTime);
        runtime().time().frameTime = frameTime;
        auto system = MakeSystem("system");
        system->main().set_startLifetime(1.0f);
        system->Emit(1);
        int frames = 0;
        // The limit of 1000 frames turns a particle that does not die into a failed check instead
        // of an endless loop.
        while (system->particleCount() == 1 && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, dyingFrame);
        // Removes the system at once, so the next case starts without it.
        Object::DestroyImmediate(system->gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesEmittedDuringAFrameAgeFromThatFrame) {
    // Emits from inside Update, in the middle of a frame, and notes the time of that frame. A
    // negative born means it has not emitted yet.
    class EmitsOnce : public MonoBehaviour {
    public:
        Ref<ParticleSystem> system;
        double born = -1.0;
        void Update() override {
            if (born >= 0.0) return;
            system->Emit(1);
            born = Time::timeAsDouble();
        }
    };
    auto system = MakeSystem("system");
    system->main().set_startLifetime(0.5f);
    // Lets the system run for a few frames first, so the emission falls into a run already under
    // way.
    Step(3);
    auto emitter = system->gameObject()->AddComponent<EmitsOnce>();
    emitter->system = system;
    Step();
    // Without a particle here the loop below would end at once and the time check would mean
    // nothing.
    ASSERT_EQ(system->particleCount(), 1);
    while (system->particleCount() == 1) Step();
    // Ageing one frame too early or too late would shift the death by a whole frame, far more than
    // the tolerance.
    EXPECT_NEAR(runtime().time().time - emitter->born, 0.5, 1e-6);
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereEmittedLocalAndCustomOnesFollowTheirTransform) {
    auto anchor = Make("anchor");
    struct Case {
        Space space;
        Vector3 expectedCentre;  // after the system moved 5 units right (and the anchor 2 up)
    } cases[] = {{Space::World, {0, 0, 0}}, {Space::Local, {5, 0, 0}}, {Space::Custom, {0, 2, 0}}};
    for (const auto& [space, expectedCentre] : cases) {
        SCOPED_TRACE(static_cast<int>(space));
        // The previous case left the anchor 2 units up, so it goes back to the origin before
        // anything is emitted.
        anchor->transform()->set_position({});
        auto system = MakeSystem("system", space);
        // Set in each case, but it matters just for Custom; the World and Local cases show that it
        // is otherwise ignored.
        system->main().set_customSimulationSpace(anchor->transform());
        auto renderer = system->gameObject()->AddComponent<ParticleSystemRenderer>();
        // The three particles have no speed and share one point, so the centre of the bounds is
        // that point. They are emitted before the transforms move, which is what tells the spaces
        // apart.
        system->Emit(3);
        Step();
        system->transform()->set_position({5, 0, 0});
        anchor->transform()->set_position({0, 2, 0});
        Step();
        mathtest::ExpectNear(renderer->bounds().center(), expectedCentre);
        Object::DestroyImmediate(system->gameObject());
    }
}

TEST_F(ParticleSystemTest, EmitParamsOverrideExactlyTheFieldsSet) {
    auto system = MakeSystem("system", Space::World, {1, 2, 3});
    auto main = system->main();
    main.set_startLifetime(4.0f);
    main.set_startSize(0.5f);
    main.set_startSpeed(2.0f);
    // Start rotation is set in radians but a particle reports degrees, so PI is read back as 180
    // below.
    main.set_startRotation(Mathf::PI);
    main.set_startColor(Color(1, 0, 0, 1));
    // Velocity, lifetime and angular velocity are overridden. Size, rotation and colour are left
    // unset and must still come from the main module.
    EmitParams params;
    params.set_velocity({0, 7, 0});
    params.set_startLifetime(9.0f);
    params.set_angularVelocity(45.0f);
    system->Emit(params, 2);
    // A plain Emit after the overridden one shows that the overrides do not stick to the system.
    system->Emit(1);
    const auto particles = Live(system);
    ASSERT_EQ(particles.size(), 3u);
    for (const Particle& p : {particles[0], particles[1]}) {
        mathtest::ExpectNear(p.position, {1, 2, 3});
        mathtest::ExpectNear(p.velocity, {0, 7, 0});
        EXPECT_EQ(p.startLifetime, 9.0f);
        EXPECT_EQ(p.remainingLifetime, 9.0f);
        EXPECT_EQ(p.startSize, 0.5f);
        EXPECT_NEAR(p.rotation, 180.0f, 1e-4f);
        EXPECT_EQ(p.angularVelocity, 45.0f);
        EXPECT_TRUE(p.startColor == Color(1, 0, 0, 1));
    }
    // The start speed runs along the system's forward axis.
    mathtest::ExpectNear(particles[2].velocity, {0, 0, 2});
    EXPECT_EQ(particles[2].startLifetime, 4.0f);
    EXPECT_EQ(particles[2].angularVelocity, 0.0f);
    EXPECT_NE(particles[0].randomSeed, particles[1].randomSeed) << "each particle draws its own seed";
    params.set_randomSeed(77);
    system->Emit(params, 1);
    // New particles go to the end of the storage, so back() is the one just emitted.
    EXPECT_EQ(Live(system).back().randomSeed, 77u);
}

TEST_F(ParticleSystemTest, RateAndBurstsEmitOverTheCycle) {
    auto system = MakeSystem("system");
    auto emission = system->emission();
    emission.set_enabled(true);
    emission.set_rateOverTime(10.0f);
    StepSeconds(1.0);
    // 10 per second over 1 second, with no particle old enough to have died yet.
    EXPECT_EQ(system->particleCount(), 10);

    auto bursts = MakeSystem("bursts");
    auto main = bursts->main();
    main.set_duration(1.0f);
    // Ten seconds outlasts the whole test, so the particle count is also the number emitted so
    // far.
    main.set_startLifetime(10.0f);
    bursts->emission().set_enabled(true);
    bursts->emission().set_rateOverTime(0.0f);
    bursts->emission().SetBursts({{0.0f, 3}, {0.5f, 2}});
    // Restarts the cycle now that the bursts are set, so the one at time 0 still lies ahead.
    bursts->Stop();
    bursts->Play();
    Step();
    EXPECT_EQ(bursts->particleCount(), 3) << "the burst at 0 comes with the first frame";
    StepSeconds(0.5);
    EXPECT_EQ(bursts->particleCount(), 5);
    StepSeconds(0.5);
    // 3 + 2 from the first cycle and 3 from the start of the second.
    EXPECT_EQ(bursts->particleCount(), 8) << "the next cycle bursts again";
    // Looping is turned off in the middle of the second cycle. Its burst at 0.5 still comes,
    // making 8 + 2 = 10, and no third cycle begins.
    main.set_loop(false);
    StepSeconds(2.0);
    EXPECT_EQ(bursts->particleCount(), 10) << "one more cycle, then no more";
    EXPECT_FALSE(bursts->isEmitting());
    EXPECT_TRUE(bursts->isPlaying()) << "playing while its particles live";
}

TEST_F(ParticleSystemTest, OneSeedGivesEqualRunsAndAnotherSeedADifferentOne) {
    // Builds a system, runs it for one second with the given seed, and destroys it again, so runs
    // share nothing but the seed.
    auto run = [&](uint32_t seed) {
        auto system = MakeSystem("seeded");
        // With automatic seeding left on, the seed set next would not decide the outcome.
        system->set_useAutoRandomSeed(false);
        system->set_randomSeed(seed);
        system->emission().set_enabled(true);
        system->main().set_gravityModifier(1.0f);
        // Simulate advances the system by itself, without stepping the runtime.
        system->Simulate(1.0f);
        auto particles = Live(system);
        Object::DestroyImmediate(system->gameObject());
        return particles;
    };
    const auto first = run(5), again = run(5), other = run(6);
    ASSERT_EQ(first.size(), 10u);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].randomSeed, again[i].randomSeed);
        // Compared exactly: equal seeds must give the same bits. Gravity makes the height depend
        // on age, so a difference in emission time would show here too.
        EXPECT_EQ(first[i].position.y, again[i].position.y);
        EXPECT_NE(first[i].randomSeed, other[i].randomSeed);
    }
}

TEST_F(ParticleSystemTest, GravityModifierAndVelocityMoveParticlesInTheirSpace) {
    Physics::set_gravity({0, -10, 0});
    auto system = MakeSystem("system", Space::Local);
    // In local space the velocity of a particle is relative to the turned system, so world gravity
    // has to be rotated into that space before it is applied.
    system->transform()->set_rotation(Quaternion::Euler(0, 0, 90));  // local x is world up
    system->main().set_gravityModifier(0.5f);
    EmitParams params;
    params.set_velocity({0, 0, 2});
    system->Emit(params, 1);
    runtime().time().frameTime = 0.25;
    Step(4);
    // Semi-implicit Euler over four quarter-second frames: v = 2 z + a t, x = 2 z t + a dt^2 (1 + 2 + 3 + 4).
    const Particle p = Live(system).at(0);
    // Gravity of 10 times the modifier 0.5 is 5 downwards, which is (-5, 0, 0) in local axes.
    const Vector3 a = Quaternion::Inverse(system->transform()->rotation()) * Vector3(0, -5, 0);
    mathtest::ExpectNear(p.velocity, Vector3(0, 0, 2) + a * 1.0f, 1e-4f);
    // 0.625 is 0.25 * 0.25 * (1 + 2 + 3 + 4). Exact motion would give 0.5, so this also fixes the
    // order: velocity is updated before position.
    mathtest::ExpectNear(p.position, Vector3(0, 0, 2) + a * 0.625f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayStopPauseAndClearMoveBetweenStates) {
    auto system = MakeSystem("system");
    EXPECT_TRUE(system->isPlaying()) << "plays on awake";
    system->main().set_startLifetime(0.5f);
    system->Emit(2);
    system->Pause();
    EXPECT_TRUE(system->isPaused());
    StepSeconds(1.0);
    EXPECT_EQ(system->particleCount(), 2) << "paused particles do not age";
    // Play resumes ageing after the pause; the Stop that follows ends emission but keeps the two
    // particles.
    system->Play();
    system->Stop();
    EXPECT_TRUE(system->isPlaying()) << "stopping lets the particles live out";
    // The pause used up none of their 0.5 s, so they expire here, and with the last one gone the
    // system counts as stopped.
    StepSeconds(0.5);
    EXPECT_TRUE(system->isStopped());
    EXPECT_EQ(system->particleCount(), 0);

    system->Emit(3);
    EXPECT_TRUE(system->isPlaying()) << "emitted particles wake a stopped system";
    EXPECT_FALSE(system->isEmitting());
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    system->Emit(1);
    // This form of Stop drops the particles too, so the system is stopped without another step.
    system->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(system->isStopped());
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StorageIsCappedAtMaxParticlesAndSetParticlesReplacesThem) {
    auto source = MakeSystem("source");
    source->main().set_maxParticles(4);
    // Requests beyond the cap are dropped: 10 asked for, 4 stored.
    source->Emit(10);
    EXPECT_EQ(source->particleCount(), 4);
    auto particles = Live(source);
    particles[1].position = {3, 0, 0};
    auto target = MakeSystem("target");
    target->Emit(7);
    // Takes the first 2 of the 4 entries and discards the 7 particles already there.
    target->SetParticles(particles, 2);
    const auto copied = Live(target);
    ASSERT_EQ(copied.size(), 2u);
    mathtest::ExpectNear(copied[1].position, {3, 0, 0});
    std::vector<Particle> one(1);
    EXPECT_EQ(target->GetParticles(one), 1) << "GetParticles fills what the array holds";
}

TEST_F(ParticleSystemTest, TheRenderersBoundsCoverTheLiveParticles) {
    auto system = MakeSystem("system", Space::World, {2, 0, 0});
    auto renderer = system->gameObject()->AddComponent<ParticleSystemRenderer>();
    EmitParams params;
    params.set_startSize(1.0f);
    params.set_velocity({1, 0, 0});
    system->Emit(params, 1);
    // The size set earlier stays in params; just the velocity changes for the second particle.
    params.set_velocity({0, 0, -2});
    system->Emit(params, 1);
    runtime().time().frameTime = 0.25;
    // Four frames of 0.25 s make one second, so each particle moves by exactly its velocity.
    Step(4);
    // Particles at (3, 0, 0) and (2, 0, -2), each a unit cube.
    const Bounds bounds = renderer->bounds();
    // With half a unit of size on each side, the smallest x is 2 - 0.5 and the smallest z is -2 -
    // 0.5, both from the second particle.
    mathtest::ExpectNear(bounds.min(), {1.5f, -0.5f, -2.5f}, 1e-4f);
    mathtest::ExpectNear(bounds.max(), {3.5f, 0.5f, 0.5f}, 1e-4f);
    // No step follows the move, so the bounds have to be right when asked for straight after a
    // transform change.
    system->transform()->set_position({10, 0, 0});
    mathtest::ExpectNear(renderer->bounds().center(), bounds.center(), 1e-4f);  // world particles stay
}

TEST_F(ParticleSystemTest, SceneFilesSetTheModulesAndTheCustomSpace) {
    // The ref value 1 names the id of Anchor, and the loader has to turn that object into its
    // transform for the custom space.
    constexpr const char* kScene = R"({"objects": [
        {"name": "Anchor", "id": 1},
        {"name": "Sparks", "components": [{"type": "engine.ParticleSystem", "fields": {
            "main": {"loop": false, "startLifetime": 0.5, "simulationSpace": "Custom",
                     "customSimulationSpace": {"ref": 1}, "maxParticles": 8, "playOnAwake": false},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0.25, "count": 4}]},
            "randomSeed": 9, "useAutoRandomSeed": false}}]}
    ]})";
    // Building only creates the objects. They must be added to the active scene before
    // GameObject::Find can see them and before playOnAwake is decided.
    for (const auto& root : SceneBuilder::Build(SceneFileReader::ParseScene("scenes/Sparks.json", kScene)))
        Lifecycle::AddRoot(runtime().ActiveScene(), root);
    auto system = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(system);
    auto main = system->main();
    EXPECT_FALSE(main.loop());
    EXPECT_EQ(main.startLifetime(), 0.5f);
    EXPECT_EQ(main.simulationSpace(), Space::Custom);
    EXPECT_TRUE(main.customSimulationSpace() == GameObject::Find("Anchor")->transform());
    EXPECT_EQ(main.maxParticles(), 8);
    EXPECT_TRUE(system->isStopped()) << "not played on awake";
    ASSERT_EQ(system->emission().burstCount(), 1);
    EXPECT_EQ(system->emission().GetBurst(0).count, 4);
    EXPECT_EQ(system->randomSeed(), 9u);
}

} // namespace
} // namespace engine::testing
