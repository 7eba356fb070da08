#pragma once
// The shared fixture: a fresh runtime per test on the stepped clock, objects built
// in code, frames stepped explicitly, and a check that tearing the runtime down put
// every registered piece of process state back to its start.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "tests/support/CallLog.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The runtime of this test.
    Runtime& runtime() { return *runtime_; }
    /// Runs frames frames.
    void Step(int frames = 1) { runtime_->Step(frames); }
    /// Runs frames until seconds of real (stepped) time have passed.
    void StepSeconds(double seconds) { runtime_->StepSeconds(seconds); }
    /// A new active object, at the top of the scene or under parent.
    Ref<GameObject> Make(const std::string& name, const Ref<GameObject>& parent = {});
    /// The console's error and exception lines since the test began.
    std::vector<ConsoleLine> Errors() const;
    /// Ends the runtime now (the state check still runs in TearDown).
    void EndRuntime() { runtime_.reset(); }

private:
    std::unique_ptr<Runtime> runtime_;
};

} // namespace engine::testing
