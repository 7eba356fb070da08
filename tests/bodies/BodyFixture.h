#pragma once
// The bodies tests' fixture: actors built in code on a runtime that steps one
// physics step per frame.

#include <string>

#include "actors/root/ActorRoot.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

class BodyTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
    }
    /// An actor on a new active object.
    engine::Ref<ActorRoot> MakeActor(const std::string& name = "Actor") { return Make(name)->AddComponent<ActorRoot>(); }
};

} // namespace skarvel::testing
