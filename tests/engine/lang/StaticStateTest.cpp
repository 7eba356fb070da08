/*
 * Checks that process-wide state is put back to its start when the runtime ends, first with a
 * value registered by the test and then with the engine's own state.
 */
#include <gtest/gtest.h>

#include "engine/console/Debug.h"
#include "engine/math/Random.h"
#include "engine/lang/StaticState.h"
#include "engine/text/RegexCache.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class StaticStateTest : public EngineTest {};

TEST_F(StaticStateTest, RegisteredStateIsResetWhenTheRuntimeEnds) {
    static int value = 0;
    // The reset and the check take no captures, so the value must be static; being static also
    // makes the registration happen once.
    static const bool registered =
        StaticState::Register("test value", [] { value = 0; }, [] { return value == 0; });
    ASSERT_TRUE(registered);
    value = 3;
    EXPECT_EQ(StaticState::UncleanNames(), std::vector<std::string>{"test value"});
    EndRuntime();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Time::time(), 0.0f) << "no runtime: the clocks stand at zero";
}

TEST_F(StaticStateTest, EngineStateIsBackToItsStartAfterTeardown) {
    Debug::Log("a line");
    Random::InitState(99);
    RegexCache::SetMaxSize(2);
    // One name each for the log, the random generator and the regex cache changed above.
    EXPECT_EQ(StaticState::UncleanNames().size(), 3u);
    EndRuntime();
    EXPECT_TRUE(StaticState::UncleanNames().empty());
}

} // namespace
} // namespace engine::testing
