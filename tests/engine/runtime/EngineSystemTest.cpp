/*
 * Checks how engine systems are added, found, ordered and torn down within a runtime. ProbeSystem
 * logs each stage of its life to CallLog, next to the entries of a RecordingScript, so one list
 * shows how systems and scene objects interleave. Systems start and run their hooks in the order
 * they were added, and stop and are destroyed in reverse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/FramePhase.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingScript.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

// Records its life; N tells two probes apart, since the runtime holds one system per type.
template <int N>
class ProbeSystem final : public EngineSystem {
public:
    ~ProbeSystem() override { CallLog::Record(Name() + ".destroyed"); }
    void Start(Runtime& runtime) override {
        CallLog::Record(Name() + ".Start");
        // Name is static, so the hook captures nothing and does not depend on this object's
        // lifetime.
        runtime.AddPhaseHook(FramePhase::Input, [] { CallLog::Record(Name() + ".input"); });
    }
    void Stop(Runtime&) override { CallLog::Record(Name() + ".Stop"); }

private:
    static std::string Name() { return "system" + std::to_string(N); }
};

class EngineSystemTest : public EngineTest {};

TEST_F(EngineSystemTest, SystemsRunInStartOrderAndStopBeforeAnyObjectIsDestroyed) {
    runtime().AddSystem(std::make_unique<ProbeSystem<1>>());
    runtime().AddSystem(std::make_unique<ProbeSystem<2>>());
    Make("A")->AddComponent<RecordingScript>();
    Step();
    CallLog::Clear();
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"system1.input", "system2.input", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    EndRuntime();
    // Systems stop while the objects still exist, but are destroyed only after them, so OnDisable
    // and OnDestroy run with stopped systems that have not been freed.
    EXPECT_EQ(CallLog::Take(), (Calls{"A.OnApplicationQuit", "system2.Stop", "system1.Stop", "A.OnDisable",
                                      "A.OnDestroy", "system2.destroyed", "system1.destroyed"}));
}

TEST_F(EngineSystemTest, SystemsAreFoundByTypeOnePerType) {
    EXPECT_NE(runtime().FindSystem<InputSystem>(), nullptr);
    EXPECT_EQ(&runtime().GetSystem<RenderSystem>(), &RenderSystem::Get());
    EXPECT_EQ(runtime().FindSystem<ProbeSystem<1>>(), nullptr);
    // FindSystem reports a missing system with null, GetSystem by throwing.
    EXPECT_THROW(runtime().GetSystem<ProbeSystem<1>>(), InvalidOperationError);
    auto& probe = runtime().AddSystem(std::make_unique<ProbeSystem<1>>());
    EXPECT_EQ(runtime().FindSystem<ProbeSystem<1>>(), &probe);
    EXPECT_THROW(runtime().AddSystem(std::make_unique<ProbeSystem<1>>()), InvalidOperationError);
    // Drops the probe's Start and the destruction of the rejected duplicate, which were logged
    // too.
    CallLog::Clear();
}

TEST_F(EngineSystemTest, ThePhysicsWorldIsMadeOnFirstUseAndLivesInTheRuntime) {
    auto& physics = runtime().GetSystem<PhysicsSystem>();
    // Asking for the system does not create a world; adding the first collider does, without a
    // frame in between.
    EXPECT_EQ(physics.World(), nullptr);
    Make("floor")->AddComponent<BoxCollider>();
    EXPECT_NE(physics.World(), nullptr);
}

} // namespace
} // namespace engine::testing
