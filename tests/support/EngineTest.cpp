/*
 * Brackets each test with a reset of process state, a fresh runtime and a check for leftovers.
 */
#include "tests/support/EngineTest.h"

#include "engine/lang/StaticState.h"

namespace engine::testing {

void EngineTest::SetUp() {
    // The reset precedes the new runtime, which would otherwise start on an earlier test's state.
    StaticState::ResetAll();
    Console::set_Echo(false);
    CallLog::Clear();
    runtime_ = std::make_unique<Runtime>();
}

void EngineTest::TearDown() {
    // The runtime must go before the check, which looks at what its teardown left. After
    // EndRuntime this does nothing.
    runtime_.reset();
    EXPECT_EQ(StaticState::UncleanNames(), std::vector<std::string>{}) << "process state left over after teardown";
    CallLog::Clear();
    Console::set_Echo(true);
}

Ref<GameObject> EngineTest::Make(const std::string& name, const Ref<GameObject>& parent) {
    auto object = GameObject::Create(name);
    if (parent) object->transform()->SetParent(parent->transform(), false);
    return object;
}

std::vector<ConsoleLine> EngineTest::Errors() const {
    std::vector<ConsoleLine> errors;
    for (auto& line : Console::Lines())
        if (line.type == LogType::Error || line.type == LogType::Exception) errors.push_back(line);
    return errors;
}

} // namespace engine::testing
