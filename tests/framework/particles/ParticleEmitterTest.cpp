/*
 * Drives ParticleEmitter frame by frame and reads the result from the ParticleSystem on the same
 * object. The fixture fixes the frame at 0.25 s and switches off the system's own emission, so
 * each count follows from rate, burst and lifetime alone. Later tests cover the measured emitter
 * velocity, the parameters built for a particle, a missing system, and the copying of particles
 * between object trees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/particles/ParticleEmitter.h"
#include "framework/particles/ParticleUtility.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::ParticleSystem;
using engine::ParticleSystemSimulationSpace;
using engine::Ref;
using engine::Vector3;

class ParticleEmitterTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A quarter second is exact in binary, so sums over several frames carry no rounding error
        // and the tests can compare exact counts.
        runtime().time().frameTime = 0.25;
    }

    // An emitter over a still, looping system that emits only what the emitter asks for.
    Ref<ParticleEmitter> MakeEmitter(const std::string& name, float rate, bool burst, float lifetime = 100.0f) {
        auto object = Make(name);
        auto system = object->AddComponent<ParticleSystem>();
        system->main().set_startSpeed(0.0f);
        system->emission().set_enabled(false);
        auto emitter = object->AddComponent<ParticleEmitter>();
        // Equal limits take the randomness out of the range, so a rate or lifetime is exactly the
        // value passed in.
        emitter->RateMin = emitter->RateMax = rate;
        emitter->Burst = burst;
        emitter->StartLifetimeMin = emitter->StartLifetimeMax = lifetime;
        return emitter;
    }

    static Ref<ParticleSystem> SystemOf(const Ref<ParticleEmitter>& emitter) {
        return emitter->GetComponent<ParticleSystem>();
    }

    static std::vector<engine::Particle> Live(const Ref<ParticleSystem>& system) {
        // GetParticles() fills the vector it is given, so the vector gets its size from the live
        // count first.
        std::vector<engine::Particle> particles(static_cast<size_t>(system->particleCount()));
        system->GetParticles(particles);
        return particles;
    }

    // The particle count after each of frames frames.
    std::vector<int> CountsOver(const Ref<ParticleSystem>& system, int frames) {
        std::vector<int> counts;
        for (int i = 0; i < frames; ++i) {
            Step();
            // The object may destroy itself during the steps; -1 then marks a missing system, as
            // opposed to one with 0 particles.
            counts.push_back(system ? system->particleCount() : -1);
        }
        return counts;
    }
};

TEST_F(ParticleEmitterTest, AStreamCarriesFractionsOfAParticleFromFrameToFrame) {
    auto emitter = MakeEmitter("stream", 2.0f, false);
    // 2 per second at 0.25 s is half a particle a frame. The fraction is kept, so one appears
    // every second frame; dropping it each time would never emit any.
    EXPECT_EQ(CountsOver(SystemOf(emitter), 8), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4}));
    EXPECT_TRUE(emitter->HasEmitted);
}

TEST_F(ParticleEmitterTest, RateZeroNeverEmitsAndNeverDestructs) {
    auto emitter = MakeEmitter("idle", 0.0f, false);
    // Destruction waits for a first emission, and a stream at rate 0 never has one, so 20 frames
    // with auto-destruct leave the object alive.
    emitter->AutoDestruct = true;
    Step(20);
    ASSERT_TRUE(emitter);
    EXPECT_EQ(SystemOf(emitter)->particleCount(), 0);
    EXPECT_FALSE(emitter->HasEmitted);
}

TEST_F(ParticleEmitterTest, ABurstWaitsForItsParticlesToDieThenBurstsAgainOrDestroysTheObject) {
    for (bool autoDestruct : {false, true}) {
        SCOPED_TRACE(autoDestruct);
        auto emitter = MakeEmitter("burst", 3.0f, true, 1.0f);
        emitter->AutoDestruct = autoDestruct;
        // The object is held separately because the emitter goes with it when it destroys itself.
        auto object = emitter->gameObject();
        // Lifetime 1 s at 0.25 s a frame: born in frame 1, gone in frame 5.
        EXPECT_EQ(CountsOver(SystemOf(emitter), 5), (std::vector<int>{3, 3, 3, 3, 0}));
        // Frame 5 ended without live particles, and only the next update reacts to that, by a new
        // burst or by destroying the object.
        Step();
        if (autoDestruct) {
            EXPECT_FALSE(object);
        } else {
            ASSERT_TRUE(object);
            EXPECT_EQ(SystemOf(emitter)->particleCount(), 3);
            engine::Object::DestroyImmediate(object);
        }
    }
}

TEST_F(ParticleEmitterTest, BurstSizesRoundUpAndAnEmptyBurstStillCountsAsEmitted) {
    auto emitter = MakeEmitter("half", 2.5f, true);
    Step();
    // 2.5 rounds up to 3. For a burst the rate is a number of particles, not multiplied by the
    // frame time.
    EXPECT_EQ(SystemOf(emitter)->particleCount(), 3);

    auto empty = MakeEmitter("empty", 0.0f, true);
    // Unlike the stream at rate 0, a burst of 0 sets HasEmitted. With no particle alive, the next
    // frame already meets the condition for destruction.
    empty->AutoDestruct = true;
    auto object = empty->gameObject();
    Step();
    ASSERT_TRUE(object);
    EXPECT_TRUE(empty->HasEmitted);
    Step();
    EXPECT_FALSE(object) << "destroyed the frame after its empty burst";
}

TEST_F(ParticleEmitterTest, WorldSpaceParticlesInheritTheEmittersMotionLocalOnesDoNot) {
    const std::pair<ParticleSystemSimulationSpace, float> cases[] = {{ParticleSystemSimulationSpace::World, 2.0f},
                                                                     {ParticleSystemSimulationSpace::Local, 0.0f}};
    for (const auto& [space, expectedX] : cases) {
        SCOPED_TRACE(static_cast<int>(space));
        auto emitter = MakeEmitter("moving", 4.0f, false);  // one particle a frame
        emitter->InheritVelocity = 0.5f;
        SystemOf(emitter)->main().set_simulationSpace(space);
        // The first frame gives the motion a starting position, so each later frame measures
        // exactly one unit.
        Step();
        for (int frame = 1; frame <= 3; ++frame) {
            emitter->transform()->set_position({static_cast<float>(frame), 0, 0});  // 4 units per second
            Step();
            mathtest::ExpectNear(emitter->EmitterVelocity, {4, 0, 0});
            // One unit in 0.25 s is 4 units per second, and half of that is inherited in world
            // space. Local particles get 0 although the velocity is measured in both cases. The
            // last particle listed is the one just emitted.
            mathtest::ExpectNear(Live(SystemOf(emitter)).back().velocity, {expectedX, 0, 0});
        }
        engine::Object::DestroyImmediate(emitter->gameObject());
    }
}

TEST_F(ParticleEmitterTest, NoDeltaTimeOrAReEnableMeasuresNoMotion) {
    auto emitter = MakeEmitter("paused", 0.0f, false);
    Step();
    // A time scale of 0 makes the frame's delta time 0. Moving 3 units must then read as no motion
    // instead of dividing by zero.
    engine::Time::set_timeScale(0.0f);
    emitter->transform()->set_position({3, 0, 0});
    Step();
    mathtest::ExpectNear(emitter->EmitterVelocity, {0, 0, 0});
    engine::Time::set_timeScale(1.0f);

    // Pooled debris: moved while inactive, it starts again from where it is.
    emitter->gameObject()->SetActive(false);
    emitter->transform()->set_position({10, 0, 0});
    emitter->gameObject()->SetActive(true);
    // Measured from the old place at x = 3, the move to 10 would read as 28 units per second in
    // this frame.
    Step();
    mathtest::ExpectNear(emitter->EmitterVelocity, {0, 0, 0});
}

TEST_F(ParticleEmitterTest, EmitParamsFollowTheSimulationSpaceAndTheRanges) {
    auto emitter = MakeEmitter("params", 0.0f, false);
    emitter->transform()->set_position({1, 2, 3});
    emitter->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    emitter->Velocity = {0, 1, 0};
    emitter->LocalVelocity = {0, 0, 2};  // world +x at this rotation
    emitter->Scatter = {0.5f, 0, 0};
    emitter->StartSizeMin = 1.0f;
    emitter->StartSizeMax = 2.0f;
    emitter->AngularVelocity = 90.0f;
    emitter->AngularVelocitySpread = 10.0f;
    emitter->RandomRotation = true;
    Step();
    // Position, size, spin and rotation are drawn at random, so the ranges are checked over 20
    // draws in each space.
    for (int i = 0; i < 20; ++i) {
        SystemOf(emitter)->main().set_simulationSpace(ParticleSystemSimulationSpace::World);
        const auto world = emitter->BuildEmitParams();
        // The local (0, 0, 2) turns into world (2, 0, 0), and Velocity adds its 1 along y.
        mathtest::ExpectNear(world.velocity(), {2, 1, 0}, 1e-5f);
        EXPECT_NEAR(world.position().y, 2.0f, 1e-5f);
        EXPECT_NEAR(world.position().x, 1.0f, 1e-5f) << "the scatter's local x is world z";
        EXPECT_LE(std::abs(world.position().z - 3.0f), 0.5f + 1e-5f);
        EXPECT_TRUE(world.startSize() >= 1.0f && world.startSize() <= 2.0f);
        // The spread goes both ways: 90 plus or minus 10.
        EXPECT_TRUE(world.angularVelocity() >= 80.0f && world.angularVelocity() <= 100.0f);
        EXPECT_TRUE(world.HasRotation() && world.rotation() >= 0.0f && world.rotation() <= 360.0f);
        EXPECT_TRUE(world.HasRandomSeed());

        SystemOf(emitter)->main().set_simulationSpace(ParticleSystemSimulationSpace::Local);
        const auto local = emitter->BuildEmitParams();
        // In local space LocalVelocity stays as it is and Velocity is turned into the emitter's
        // frame. It lies on the rotation axis, so it keeps its value and the sum is (0, 1, 2).
        mathtest::ExpectNear(local.velocity(), {0, 1, 2}, 1e-5f);
        EXPECT_LE(std::abs(local.position().x), 0.5f + 1e-5f);
        // Local positions leave out the emitter's own place at (1, 2, 3), and only the scatter
        // along x remains.
        EXPECT_NEAR(local.position().z, 0.0f, 1e-5f);
    }
}

TEST_F(ParticleEmitterTest, WithoutAParticleSystemTheEmitterLogsOnceAndDisablesItself) {
    auto emitter = Make("bare")->AddComponent<ParticleEmitter>();
    // Three frames with one error show that the emitter disabled itself in the first update
    // instead of logging each frame.
    Step(3);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_FALSE(emitter->enabled());
}

TEST_F(ParticleEmitterTest, CopyParticlesCopiesOnlyToSameNamedSystems) {
    auto source = Make("source");
    auto target = Make("target");
    auto systemUnder = [&](const Ref<engine::GameObject>& parent, const char* name) {
        auto system = Make(name, parent)->AddComponent<ParticleSystem>();
        system->emission().set_enabled(false);
        return system;
    };
    // Only B exists on both sides. A has no counterpart in the target and C none in the source, so
    // neither takes part in the copy.
    auto a = systemUnder(source, "A");
    auto b = systemUnder(source, "B");
    auto targetB = systemUnder(target, "B");
    auto targetC = systemUnder(target, "C");
    a->Emit(4);
    engine::EmitParams at;
    // Different x values identify the two particles, so the checks below can confirm their order
    // as well.
    for (float x : {1.0f, 2.0f}) {
        at.set_position({x, 0, 0});
        b->Emit(at, 1);
    }
    // These five must be replaced: afterwards B holds the 2 copied particles, not 7.
    targetB->Emit(5);
    targetC->Emit(1);
    ParticleUtility::CopyParticles(source, target);
    const auto copied = Live(targetB);
    ASSERT_EQ(copied.size(), 2u);
    mathtest::ExpectNear(copied[0].position, {1, 0, 0});
    mathtest::ExpectNear(copied[1].position, {2, 0, 0});
    EXPECT_EQ(targetC->particleCount(), 1);
    EXPECT_THROW(ParticleUtility::CopyParticles({}, target), engine::ArgumentNullError);
    EXPECT_THROW(ParticleUtility::CopyParticles(source, {}), engine::ArgumentNullError);
}

} // namespace
} // namespace skarvel
