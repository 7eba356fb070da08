/*
 * Checks the order of work inside one frame: hooks, script callbacks, physics, coroutines,
 * deferred destruction and quitting. Scripts, a fake physics world and phase hooks write to the
 * same CallLog, and a single Step produces the sequence to compare. The frame time is set by hand
 * where the number of fixed steps matters, as it decides how often the fixed part repeats.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/runtime/FramePhase.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingScript.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

class Physics : public IPhysicsWorld {
public:
    void Simulate(float) override { CallLog::Record("physics"); }
    void DispatchTriggers() override { CallLog::Record("triggers"); }
    void DispatchCollisions() override { CallLog::Record("collisions"); }
};

// Destroyed by its own LateUpdate: the destruction lands between LateUpdate and rendering.
class Doomed : public RecordingScript {
public:
    void LateUpdate() override {
        RecordingScript::LateUpdate();
        // Only requests the destruction. OnDisable and OnDestroy follow once LateUpdate is over,
        // ahead of the particles phase.
        Destroy(gameObject());
    }
};

class LoopHost : public MonoBehaviour {};

class FrameLoopTest : public EngineTest {};

TEST_F(FrameLoopTest, PhasesRunInTheEnginesOrder) {
    runtime().GetSystem<PhysicsSystem>().SetWorld(std::make_unique<Physics>());
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Input, "input"},         {FramePhase::FixedAnimation, "fixed-animation"},
        {FramePhase::Animation, "animation"}, {FramePhase::Particles, "particles"},
        {FramePhase::Render, "render"},       {FramePhase::Gui, "gui"},
        {FramePhase::EndOfFrame, "end-of-frame"},
    };
    // Copies the pointer into each hook, because the hooks run after the loop variable is gone.
    for (const auto& [phase, name] : phases) runtime().AddPhaseHook(phase, [name = name] { CallLog::Record(name); });
    Make("A")->AddComponent<Doomed>();
    auto host = Make("host")->AddComponent<LoopHost>();
    host->StartCoroutine([]() -> Routine {
        co_yield WaitForEndOfFrame();
        CallLog::Record("routine.end-of-frame");
    }());
    // Drops A's Awake and OnEnable, which ran when the component was added.
    CallLog::Clear();
    // One fixed step's worth of time, so the fixed part appears exactly once.
    runtime().time().frameTime = 0.02;
    Step();
    EXPECT_EQ(CallLog::Take(),
              (Calls{"input", "A.Start", "A.FixedUpdate", "fixed-animation", "physics", "triggers", "collisions",
                     "A.Update", "animation", "A.LateUpdate", "A.OnDisable", "A.OnDestroy", "particles", "render", "gui",
                     "routine.end-of-frame", "end-of-frame"}));
}

TEST_F(FrameLoopTest, ScriptsCreatedInTheFixedPhaseStartBeforeThatFramesUpdate) {
    class Creator : public MonoBehaviour {
    public:
        void FixedUpdate() override {
            // The second fixed step of the frame must not create another object.
            if (done) return;
            done = true;
            GameObject::Create("late")->AddComponent<RecordingScript>();
        }
        bool done = false;
    };
    Make("creator")->AddComponent<Creator>();
    runtime().time().frameTime = 0.05;  // two fixed steps this frame
    Step();
    // Awake and OnEnable run during creation in the first fixed step, and Start before the second.
    // That is why late gets one FixedUpdate although the frame has two.
    EXPECT_EQ(CallLog::Take(), (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate", "late.Update",
                                      "late.LateUpdate"}));
}

TEST_F(FrameLoopTest, QuitDuringAFrameWaitsForTheFrameToEnd) {
    class Quitter : public RecordingScript {
    public:
        void Update() override {
            RecordingScript::Update();
            Application::Quit();
        }
    };
    Make("Q")->AddComponent<Quitter>();
    CallLog::Clear();
    Step();
    // Quit is called in Update, yet LateUpdate still runs. The shutdown callbacks come after it,
    // within the same Step.
    EXPECT_EQ(CallLog::Take(), (Calls{"Q.Start", "Q.Update", "Q.LateUpdate", "Q.OnApplicationQuit", "Q.OnDisable",
                                      "Q.OnDestroy"}));
    EXPECT_TRUE(runtime().HasQuit());
}

} // namespace
} // namespace engine::testing
